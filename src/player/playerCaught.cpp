#include "player/playerCaught.h"

#include "game_flow/EndDay.h"
#include "platform/core/Time.h"
#include "platform/reflect/PeerFields.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "player/Footsteps.h"
#include "player/LexFirstPersonController.h"
#include "player/handObjectMoves.h"

namespace creak {

namespace {

constexpr float kZoomedFieldOfView = 30;
constexpr float kZoomRate = 100; // degrees per second

} // namespace

void playerCaught::update() {
    if (const LexFirstPersonController* c = controller(); c && c->playerEscape) return;
    startSceneRoutines();
    zoomFieldOfView();
}

// A flag stays raised until a routine clears it, so each frame of the wait starts one
// more instance; every step repeats harmlessly and the day end counts only its first
// start.
void playerCaught::startSceneRoutines() {
    if (bobTakePlayer) startRoutine(faceBob());
    if (buckTakePlayer) startRoutine(faceBuck());
    if (playerFallDead) startRoutine(fallingDead());
    if (playerFallDamageDead) startRoutine(fallDamageDead());
    if (skalbaggeTakePlayer) startRoutine(faceSkalbagge());
    if (explodingPlayer) startRoutine(playerExplode());
    if (ghostellaTakePlayer) startRoutine(faceGhostella());
    if (hexalaTakePlayer) {
        startRoutine(faceHexala());
        if (LexFirstPersonController* c = controller()) c->Look(HexalaSeePoint, speed);
    }
    if (granpaTakePlayer) {
        startRoutine(faceGranpa());
        if (LexFirstPersonController* c = controller()) c->Look(GrandpaSeePoint, speed);
    }
}

void playerCaught::zoomFieldOfView() {
    if (!startFOV) return;
    Camera* camera = MainCam ? MainCam->get<Camera>() : nullptr;
    if (!camera) return;
    if (camera->fieldOfView <= kZoomedFieldOfView) {
        stopFOV = true;
        startFOV = false;
    } else if (!stopFOV) {
        camera->fieldOfView -= kZoomRate * time().deltaTime;
    }
}

void playerCaught::flashlightFollow(Ref<Object> t) {
    if (auto* follower = flashlightHand ? flashlightHand->get<handObjectMoves>() : nullptr)
        follower->goFollow = t;
}

// Clip events may still call it; the day end is started by the scene routines.
void playerCaught::ToEndDay() {}

// --- Scene routines -------------------------------------------------------------------

Routine playerCaught::faceBob() {
    return waitThenEndDay(3.3f, 1);
}
Routine playerCaught::faceBuck() {
    return waitThenEndDay(3.6f, 1);
}
Routine playerCaught::faceHexala() {
    return waitThenEndDay(0.8f, 1);
}
Routine playerCaught::faceGranpa() {
    return waitThenEndDay(0.8f, 1);
}
Routine playerCaught::fallingDead() {
    return waitThenEndDay(2, 0);
}
Routine playerCaught::faceSkalbagge() {
    return waitThenEndDay(2, 0);
}
Routine playerCaught::playerExplode() {
    return waitThenEndDay(2, 0);
}
Routine playerCaught::faceGhostella() {
    return waitThenEndDay(2, 0);
}
// Too hurt to get up: the day ends in the same frame.
Routine playerCaught::fallDamageDead() {
    return waitThenEndDay(0, 0);
}

Routine playerCaught::waitThenEndDay(float first, float second) {
    freezeAndBlock();
    tellKnockedOutEnemies();
    if (first > 0) co_await seconds(first);
    if (second > 0) co_await seconds(second);
    handOverToDayEnd();
}

void playerCaught::freezeAndBlock() {
    peer::write(HuntMusicHolder.get(), "playerCaught", true);
    if (auto* steps = footstepScriptHolder ? footstepScriptHolder->get<Footsteps>() : nullptr)
        steps->stopwalk();
    if (LexFirstPersonController* c = controller()) {
        c->walkingSpeed = 0;
        c->playerCaught = true;
    }
    peer::write(gameController.get(), "cantDrop", true);
    if (DifferentSpritesAndButtons) DifferentSpritesAndButtons->setActive(false);
    peer::write(dooropener.get(), "playerTaken", true);
    peer::write(seeHolder.get(), "playerTaken", true);
}

// An enemy lying knocked out must come back for the next day.
void playerCaught::tellKnockedOutEnemies() {
    const bool guests = peer::readBool(gameController.get(), "haveGuest");
    for (const Ref<Object>& enemy :
         {bob, buck, guests ? granpa : nullptr, guests ? hexala : nullptr})
        if (peer::readBool(enemy.get(), "ragdollSpawn"))
            peer::write(gameController.get(), "playerDead", true);
}

void playerCaught::handOverToDayEnd() {
    for (bool* flag : {&bobTakePlayer, &buckTakePlayer, &hexalaTakePlayer, &granpaTakePlayer,
                       &skalbaggeTakePlayer, &playerFallDead, &playerFallDamageDead,
                       &explodingPlayer, &ghostellaTakePlayer})
        *flag = false;
    if (EndDay* dayEnd = gameController ? gameController->get<EndDay>() : nullptr)
        startRoutine(dayEnd->endDay());
}

LexFirstPersonController* playerCaught::controller() const {
    return (player ? *player : object()).get<LexFirstPersonController>();
}

static const auto reflectplayerCaught =
    Type<playerCaught>("playerCaught")
        .field("bobTakePlayer", &playerCaught::bobTakePlayer)
        .field("buckTakePlayer", &playerCaught::buckTakePlayer)
        .field("hexalaTakePlayer", &playerCaught::hexalaTakePlayer)
        .field("granpaTakePlayer", &playerCaught::granpaTakePlayer)
        .field("skalbaggeTakePlayer", &playerCaught::skalbaggeTakePlayer)
        .field("playerFallDead", &playerCaught::playerFallDead)
        .field("playerFallDamageDead", &playerCaught::playerFallDamageDead)
        .field("explodingPlayer", &playerCaught::explodingPlayer)
        .field("ghostellaTakePlayer", &playerCaught::ghostellaTakePlayer)
        .field("bob", &playerCaught::bob)
        .field("buck", &playerCaught::buck)
        .field("hexala", &playerCaught::hexala)
        .field("granpa", &playerCaught::granpa)
        .field("hexalaEye", &playerCaught::hexalaEye)
        .field("granpaEye", &playerCaught::granpaEye)
        .field("playerEye", &playerCaught::playerEye)
        .field("speed", &playerCaught::speed)
        .field("playerHukaKnapp", &playerCaught::playerHukaKnapp)
        .field("DifferentSpritesAndButtons", &playerCaught::DifferentSpritesAndButtons)
        .field("footstepScriptHolder", &playerCaught::footstepScriptHolder)
        .field("player", &playerCaught::player)
        .field("dooropener", &playerCaught::dooropener)
        .field("seeHolder", &playerCaught::seeHolder)
        .field("MainCam", &playerCaught::MainCam)
        .field("stopFOV", &playerCaught::stopFOV)
        .field("startFOV", &playerCaught::startFOV)
        .field("timer", &playerCaught::timer)
        .field("soundHolder", &playerCaught::soundHolder)
        .field("soundPlaying", &playerCaught::soundPlaying)
        .field("gameController", &playerCaught::gameController)
        .field("HuntMusicHolder", &playerCaught::HuntMusicHolder)
        .field("flashlightHand", &playerCaught::flashlightHand)
        .field("HexalaSeePoint", &playerCaught::HexalaSeePoint)
        .field("GrandpaSeePoint", &playerCaught::GrandpaSeePoint)
        .op("flashlightFollow", &playerCaught::flashlightFollow)
        .op("ToEndDay", &playerCaught::ToEndDay)
        .op("faceBob", &playerCaught::faceBob)
        .op("faceBuck", &playerCaught::faceBuck)
        .op("fallingDead", &playerCaught::fallingDead)
        .op("fallDamageDead", &playerCaught::fallDamageDead)
        .op("faceSkalbagge", &playerCaught::faceSkalbagge)
        .op("playerExplode", &playerCaught::playerExplode)
        .op("faceGhostella", &playerCaught::faceGhostella)
        .op("faceHexala", &playerCaught::faceHexala)
        .op("faceGranpa", &playerCaught::faceGranpa);

} // namespace creak
