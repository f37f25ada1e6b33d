/*
 * Takes the game from the end of one day to the start of the next. The routine endDay fades to
 * black, takes back what the day left in the house, then resets the player, lights and enemies in
 * a single frame before it starts newDay on the game controller. Most other components are reached
 * by field or method name through peer calls, so those names must match theirs. The reset steps
 * depend on their order: old keys are cleared before wakeUpSpot may set out new ones, and enemies
 * are placed before their states are reset.
 */
#include "game_flow/EndDay.h"

#include "game_flow/HouseEnemy.h"
#include "game_flow/StartNewDay.h"
#include "game_flow/StoredKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/reflect/PeerFields.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/scene_io/Contract.h"
#include "platform/ui/Image.h"
#include "player/Footsteps.h"
#include "player/LexFirstPersonController.h"
#include "player/handObjectMoves.h"
#include "player/playerCaught.h"

#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace creak {

namespace {

constexpr float kBlackScreenFade = 0.8f;
constexpr float kRiseInCageFrom = 3;
constexpr float kCameraFieldOfView = 60;
const glm::quat kNoRotation{1, 0, 0, 0};

void setActive(const Ref<Object>& object, bool active) {
    if (object) object->setActive(active);
}

// Copies the world pose of the spot. If either one is missing, the object stays where it is.
void placeAt(Object* object, const Ref<Object>& spot) {
    if (object && spot)
        object->transform().setPositionAndRotation(spot->transform().position(),
                                                   spot->transform().rotation());
}

void playClip(const Ref<Object>& holder, const char* clip) {
    if (Animation* anim = holder ? holder->get<Animation>() : nullptr) anim->play(clip);
}

// What a house enemy keeps beyond the fields all four share, by its own names.
struct EnemyReset {
    // Bool fields cleared on top of kSharedFlags.
    std::vector<std::string_view> flags;
    float attackDistance;
    // The enemy's "number" is drawn anew from 1 up to this value, both ends included.
    int wanderDraws;
};

// Every house enemy forgets the same things at a day end.
constexpr std::string_view kSharedFlags[]{
    "playerGetCaught", "attackingPlayer", "huntPlayer",           "PlayerDead",
    "dontHitPlayer",   "seePlayer",       "seePlayerTimer",       "resetSafeTimer",
    "haveRotated",     "playerHiding",    "playerHidingNotTouch", "playerBur",
    "ragdollSpawn",    "hitByGun",        "walkingWater",         "killByPlayer"};

// Besides its own follow, smack and hearing flags, each enemy's list holds the GetPlayer flags
// named after the other three. A further house enemy would therefore need its flag added to each
// of these lists.
const EnemyReset kBobReset{{"bobIsFollow", "BobGonnaSmack", "buckGetPlayer", "hexalaGetPlayer",
                            "granpaGetPlayer", "bobHearObject", "bobMoving", "drinkingPoison",
                            "killByGranpa"},
                           3,
                           32};
const EnemyReset kBuckReset{{"buckIsFollow", "buckGonnaSmack", "bobGetPlayer", "hexalaGetPlayer",
                             "granpaGetPlayer", "buckHearObject", "buckMoving", "killByGranpa"},
                            3,
                            32};
const EnemyReset kGranpaReset{{"granpaIsFollow", "GranpaGonnaSmack", "bobGetPlayer",
                               "buckGetPlayer", "hexalaGetPlayer", "granpaHearObject",
                               "granpaMoving", "startBeforeShootTimer", "startAfterShootTimer",
                               "shooting"},
                              3.1f,
                              18};
const EnemyReset kHexalaReset{{"hexalaIsFollow", "HexalaGonnaSmack", "bobGetPlayer",
                               "buckGetPlayer", "granpaGetPlayer", "hexalaHearObject",
                               "HexalaMoving", "killByGranpa"},
                              3.1f,
                              32};

} // namespace

void EndDay::awake() {
    // Taken before a day can end, because resetPlayerBody puts this scale back after detaching the
    // player from whatever it was attached to.
    if (Player) playerScale = Player->transform().localScale();
    if (read(settings(), keys::DiffData) == difficulty::Practice) {
        setActive(BurkKlockaCellar, false);
        // Read later by wakeUpSpot, which then sets out a different key, and by placeHouseEnemies,
        // which leaves the enemies inactive.
        diffPractice = true;
    }
}

// --- Doors ----------------------------------------------------------------------------

void EndDay::CloseAllDoors() {
    peer::call(gameController.get(), "reser");
    peer::call(gameController.get(), "CloseGaller1");
    peer::call(gameController.get(), "CloseGaller2");
    // The tag picks out the doors that stand open, so the closing clip is not played on doors
    // without it.
    for (Object* door : scene().findAllWithTag(kInnerDoorOpenTag))
        if (auto* anim = door->get<Animation>()) anim->play(kInnerDoorCloseClip);
    if (burDoor) {
        playClip(burDoor, kCageDoorCloseClip);
        burDoor->setTag(kCageDoorTag);
    }
}

// --- Day-end routine ------------------------------------------------------------------

Routine EndDay::endDay() {
    // A second call during the seven seconds of waiting ends at once. Without this guard two
    // resets would run and two new days would start. The flag is cleared on the last line, which
    // lets the next day end.
    if (enDayStart) co_return;
    enDayStart = true;
    co_await seconds(2);
    if (blackScreenTexture) {
        blackScreenTexture->object().setActive(true);
        blackScreenTexture->crossFadeAlpha(1, kBlackScreenFade, false);
    }
    co_await seconds(3);
    // The fade takes 0.8 s and the wait before this is 3 s, so with a black screen set the doors
    // close and the traps disappear out of sight.
    takeBackTheDay();
    co_await seconds(2);
    // The reset runs to its end in this frame although it may hide the player, the host
    // of this routine; the new day runs on the game controller.
    resetPlayerView();
    resetPlayerBody();
    clearPlayerSurroundings();
    // Must follow clearPlayerSurroundings, which destroys the spawned cage key and hides
    // burKeyBuck; in the reverse order the key meant for the new day would be lost.
    wakeUpSpot();
    resetLights();
    setActive(DifferentSpritesAndButtons, false);
    placeHouseEnemies();
    // Comes after the enemies have been made active again, so the values written here replace
    // whatever activation may have set.
    resetEnemyStates();
    if (auto* game = gameController ? gameController->get<StartNewDay>() : nullptr)
        startRoutine(game->newDay());
    clearHuntMusic();
    houseEnemy::wakeSpider(gameController.get());
    enDayStart = false;
}

void EndDay::takeBackTheDay() {
    // A shotgun in Grandpa's hand is left alone. Otherwise the one in the scene is destroyed here,
    // and resetEnemyStates, testing the same field, has him pick one up.
    if (!peer::readBool(granpa.get(), "haveSomethingInHand")) {
        peer::call(gameController.get(), "removeShotgun");
        if (Object* shotgun = scene().findWithTag(kShotgunTag)) scene().destroy(*shotgun);
    }
    if (peer::readBool(gameController.get(), "CameraOn"))
        peer::call(gameController.get(), "TurnONOFFCamera", {false});
    CloseAllDoors();
    for (Object* trap : scene().findAllWithTag(kPlacedBearTrapTag))
        scene().destroy(*trap);
    peer::write(backgroundSoundOutside.get(), "startFade", false);
    peer::write(backgroundSoundGrotta.get(), "startFade", false);
}

void EndDay::resetPlayerView() {
    if (playerCam) {
        // The field of view and the rotation are both put back, since either may have been changed
        // while the player was caught or hurt.
        if (auto* camera = playerCam->get<Camera>()) camera->fieldOfView = kCameraFieldOfView;
        playerCam->transform().setLocalRotation(kNoRotation);
    }
    if (auto* c = Player ? Player->get<LexFirstPersonController>() : nullptr) {
        c->xRotation = 0;
        c->walkingSpeed = LexFirstPersonController::kStandingSpeed;
        c->jumpHeight = 6.75f;
        c->gravityMultiplier = 2.5f;
        c->airSpeed = 1;
        // The list holds pointers so that the loop clears the controller's own members; a list of
        // plain bools would only clear copies.
        for (bool* flag : {&c->playerCaught, &c->trapped, &c->Falling, &c->fallHurt, &c->fallDead,
                           &c->playerInHole, &c->inBur, &c->smallerCrouch})
            *flag = false;
    }
    for (const Ref<Object>& motor :
         {boneControllerBuck, boneControllerBob, boneControllerHexala, boneControllerGranpa})
        houseEnemy::switchOffHeadMotor(motor.get());
    // The pivot and the camera are straightened before the flashlight is placed below, because the
    // flashlight copies the camera's world pose and would otherwise keep the old tilt.
    if (CameraPivot) CameraPivot->transform().setLocalRotation(kNoRotation);
    if (flashlightHand && playerCam) {
        // Following the camera is set up again and the pose is copied as well, so the flashlight
        // is in place at once instead of having to catch up from where it was.
        if (auto* follower = flashlightHand->get<handObjectMoves>()) follower->goFollow = playerCam;
        flashlightHand->transform().setPositionAndRotation(playerCam->transform().position(),
                                                           playerCam->transform().rotation());
    }
    for (const Ref<Object>& light : {playerLight, playerFlashlight}) {
        peer::write(light.get(), "fadeLight1", false);
        peer::write(light.get(), "fadeLight2", true);
    }
}

void EndDay::resetPlayerBody() {
    if (Player) {
        // Detached first: without a parent the local scale is also the world scale, so the stored
        // value is not distorted by the object that carried the player.
        Player->transform().setParent(nullptr);
        Player->transform().setLocalScale(playerScale);
    }
    if (flashlightHand) {
        flashlightHand->transform().setParent(nullptr);
        flashlightHand->transform().setLocalScale(glm::vec3(1));
    }
    // EndDay does not switch the controller on again, so the player cannot walk on the strength of
    // this reset alone.
    if (auto* c = Player ? Player->get<LexFirstPersonController>() : nullptr) c->setEnabled(false);
    peer::call(playerHukarSigButton.get(), "standUp", {false, false});
    peer::write(DoorHolder.get(), "playerTaken", false);
    peer::write(PickUpHolder.get(), "playerTaken", false);
    if (auto* caught = Player ? Player->get<playerCaught>() : nullptr) caught->soundPlaying = false;
    if (auto* steps = playerCam ? playerCam->get<Footsteps>() : nullptr) {
        steps->walkWater = false;
        steps->enableIdle();
    }
}

void EndDay::clearPlayerSurroundings() {
    peer::call(skalbaggeTrigger.get(), "GoBack");
    peer::call(BobEye.get(), "PlayerUnhideShadow");
    peer::call(BuckEye.get(), "PlayerUnhideShadow");
    if (haveGuest()) {
        peer::call(hexalaEye.get(), "PlayerUnhideShadow");
        peer::call(granpaEye.get(), "PlayerUnhideShadow");
    }
    setActive(burKeyBuck, false);
    setActive(playerBurTrigger, true);
    peer::call(gameController.get(), "CleanTempNav");
    peer::call(granpa.get(), "destroyNPoints");
    // Set when an earlier wakeUpSpot spawned a key in Practice. The search by tag after it covers
    // a cage key that this reference does not point to.
    if (cageKeyCellar) scene().destroy(*cageKeyCellar);
    if (Object* key = scene().findWithTag(kCageKeyTag)) scene().destroy(*key);
    // The first day end destroys these, so on later days the search finds nothing and the step is
    // skipped.
    if (Object* triggers = scene().find(kFirstDayTriggers)) scene().destroy(*triggers);
    // A player with health left waits out of sight until the new day.
    if (Player) {
        const auto* c = Player->get<LexFirstPersonController>();
        // Health 0 keeps the player active, while health 40 hides it. A player without the
        // controller is hidden too, as the condition needs both.
        Player->setActive(c && c->Health <= 0);
    }
}

// c from 1 to 6 names each spot twice, so the three are as likely.
void EndDay::wakeUpSpot() {
    const int c = random().range(1, 6);
    // Holds the raw draw and not the number of the spot: 3 and 4 both stand for
    // PlayerSpawnPosition_2.
    playerRandomSpawn = static_cast<float>(c);
    if (c <= 2) {
        placeAt(Player.get(), PlayerSpawnPosition_1);
        playClip(playerCam, kRiseClip);
    } else if (c <= 4) {
        placeAt(Player.get(), PlayerSpawnPosition_2);
        // Waking at the second spot needs a key within the level: Practice spawns a copy at
        // cageKeySpawnPos and remembers it for the next day end, other difficulties show
        // burKeyBuck, which was hidden a moment ago.
        if (diffPractice) {
            if (cageKeySpawn && cageKeySpawnPos)
                cageKeyCellar =
                    scene()
                        .instantiate(*cageKeySpawn, cageKeySpawnPos->transform().position(),
                                     cageKeySpawnPos->transform().rotation())
                        .ref();
        } else {
            setActive(burKeyBuck, true);
        }
        peer::call(gameController.get(), "removeBurKey");
        if (Animation* anim = playerCam ? playerCam->get<Animation>() : nullptr) {
            anim->play(kRiseInCageClip);
            // Set after play, so the clip goes on from time 3 instead of running from its
            // beginning.
            anim->setTime(kRiseInCageClip, kRiseInCageFrom);
        }
    } else {
        placeAt(Player.get(), PlayerSpawnPosition_3);
        playClip(playerCam, kRiseClip);
    }
}

void EndDay::resetLights() {
    // The type is looked up by name, which spares a dependency on its class. If no such type is
    // registered, the whole search through the scene is skipped.
    if (const TypeInfo* area = reflect::find("TurnOnFlashlightArea"))
        for (const auto& o : scene().objects())
            if (Component* c = o->get(*area)) peer::write(&c->object(), "playerInside", false);
    peer::write(gameController.get(), "inDark", false);
    peer::write(gameController.get(), "inNewArea", false);
    const bool powerOn = !peer::readBool(gameController.get(), "powerOff");
    const bool darker = peer::readBool(gameController.get(), "fogOnOff");
    // True only with the power on and fogOnOff false. With the power on and fogOnOff true the
    // result is false, the same as with the power off.
    peer::call(gameController.get(), "setHandObjectShader", {powerOn && !darker});
}

void EndDay::placeHouseEnemies() {
    const auto place = [this](const Ref<Object>& enemy, const Ref<Object>& spot) {
        if (!enemy) return;
        // The enemy is inactive while it is moved and is switched on again at its new place. An
        // enemy without a spot goes through the same switch but stays where it was.
        enemy->setActive(false);
        placeAt(enemy.get(), spot);
        // In Practice the enemy is still moved to its start, but it remains inactive.
        enemy->setActive(!diffPractice);
    };
    place(Bob, BobStartPos1);
    place(Buck, BuckStartPos1);
    // Without guests these two are neither moved nor switched on, so they keep the state they had.
    if (haveGuest()) {
        place(hexala, hexalaStartPos1);
        place(granpa, granpaStartPos1);
    }
}

void EndDay::resetEnemyStates() {
    const auto reset = [this](const Ref<Object>& enemy, const EnemyReset& own) {
        if (!enemy) return;
        // The behaviour is stopped before its fields change, and this reset does not start it
        // again.
        if (Component* behaviour = houseEnemy::behaviour(enemy.get())) behaviour->setEnabled(false);
        for (std::string_view flag : kSharedFlags)
            peer::write(enemy.get(), flag, false);
        for (std::string_view flag : own.flags)
            peer::write(enemy.get(), flag, false);
        peer::write(enemy.get(), "waypointStop", true);
        peer::write(enemy.get(), "timer", 20.0f);
        peer::write(enemy.get(), "attackDistance", own.attackDistance);
        // With 18 draws, as for Grandpa, the result is a whole number from 1 to 18, stored as a
        // float because the field is written as one.
        peer::write(enemy.get(), "number", static_cast<float>(random().range(1, own.wanderDraws)));
    };
    // Unlike placing, the reset covers all four enemies whether or not there are guests; a missing
    // one is skipped inside the lambda.
    reset(Bob, kBobReset);
    peer::call(Bob.get(), "restoreBodyTexture");
    peer::call(Bob.get(), "newNav");
    reset(Buck, kBuckReset);
    peer::call(Buck.get(), "newNav");
    reset(granpa, kGranpaReset);
    if (granpa) {
        peer::write(granpa.get(), "beforeShootTimer", 0.0f);
        peer::write(granpa.get(), "afterShootTimer", 0.0f);
        // A stopped agent would ignore the route that newNav is about to choose, so it is released
        // before that call.
        if (auto* agent = granpa->get<NavMeshAgent>()) agent->isStopped = false;
        if (auto* anim = granpa->getInChildren<Animation>(true)) anim->crossFade("idle");
        peer::call(granpa.get(), "newNav");
        if (!peer::readBool(granpa.get(), "haveSomethingInHand"))
            peer::call(granpa.get(), "PickUpShotgun", {grampsShotgun(), false});
    }
    reset(hexala, kHexalaReset);
    peer::call(hexala.get(), "newNav");
}

void EndDay::clearHuntMusic() {
    // The hunt is kept as a separate flag for each hunter, so all five have to be cleared before
    // none is left, and playerCaught goes with them.
    for (const char* flag : {"huntByBob", "huntByBuck", "huntByHexala", "huntByGranpa",
                             "huntByMomSpider", "playerCaught"})
        peer::write(HuntMusicHolder.get(), flag, false);
}

bool EndDay::haveGuest() const {
    // Asked of the game controller at each call and not stored, so a change between two day ends
    // is picked up.
    return peer::readBool(gameController.get(), "haveGuest");
}

bool EndDay::grampsShotgun() const {
    return peer::readBool(gameController.get(), "grampsShotgun");
}

// The strings are what lookups by name go by, so a member can be renamed in C++ as long as its
// string stays. The two ops at the end make the routine and the door closing callable by name.
static const auto reflectEndDay =
    Type<EndDay>("EndDay")
        .field("gameController", &EndDay::gameController)
        .field("DifferentSpritesAndButtons", &EndDay::DifferentSpritesAndButtons)
        .field("blackScreenTexture", &EndDay::blackScreenTexture)
        .field("Player", &EndDay::Player)
        .field("Bob", &EndDay::Bob)
        .field("Buck", &EndDay::Buck)
        .field("hexala", &EndDay::hexala)
        .field("granpa", &EndDay::granpa)
        .field("BobEye", &EndDay::BobEye)
        .field("BuckEye", &EndDay::BuckEye)
        .field("hexalaEye", &EndDay::hexalaEye)
        .field("granpaEye", &EndDay::granpaEye)
        .field("boneControllerBob", &EndDay::boneControllerBob)
        .field("boneControllerBuck", &EndDay::boneControllerBuck)
        .field("boneControllerHexala", &EndDay::boneControllerHexala)
        .field("boneControllerGranpa", &EndDay::boneControllerGranpa)
        .field("BobStartPos1", &EndDay::BobStartPos1)
        .field("BuckStartPos1", &EndDay::BuckStartPos1)
        .field("hexalaStartPos1", &EndDay::hexalaStartPos1)
        .field("granpaStartPos1", &EndDay::granpaStartPos1)
        .field("CameraPivot", &EndDay::CameraPivot)
        .field("playerCam", &EndDay::playerCam)
        .field("PlayerSpawnPosition_1", &EndDay::PlayerSpawnPosition_1)
        .field("PlayerSpawnPosition_2", &EndDay::PlayerSpawnPosition_2)
        .field("PlayerSpawnPosition_3", &EndDay::PlayerSpawnPosition_3)
        .field("playerRandomSpawn", &EndDay::playerRandomSpawn)
        .field("burKeyBuck", &EndDay::burKeyBuck)
        .field("burDoor", &EndDay::burDoor)
        .field("playerBurTrigger", &EndDay::playerBurTrigger)
        .field("cageKeySpawn", &EndDay::cageKeySpawn)
        .field("cageKeySpawnPos", &EndDay::cageKeySpawnPos)
        .field("cageKeyCellar", &EndDay::cageKeyCellar)
        .field("BurkKlockaCellar", &EndDay::BurkKlockaCellar)
        .field("HuntMusicHolder", &EndDay::HuntMusicHolder)
        .field("backgroundSoundOutside", &EndDay::backgroundSoundOutside)
        .field("backgroundSoundGrotta", &EndDay::backgroundSoundGrotta)
        .field("PickUpHolder", &EndDay::PickUpHolder)
        .field("DoorHolder", &EndDay::DoorHolder)
        .field("playerHukarSigButton", &EndDay::playerHukarSigButton)
        .field("skalbaggeTrigger", &EndDay::skalbaggeTrigger)
        .field("flashlightHand", &EndDay::flashlightHand)
        .field("playerLight", &EndDay::playerLight)
        .field("playerFlashlight", &EndDay::playerFlashlight)
        .field("diffPractice", &EndDay::diffPractice)
        .field("playerScale", &EndDay::playerScale)
        .field("enDayStart", &EndDay::enDayStart)
        .op("endDay", &EndDay::endDay)
        .op("CloseAllDoors", &EndDay::CloseAllDoors);

// The cage door tag is listed as given because CloseAllDoors assigns it to burDoor; the clips are
// those that CloseAllDoors and wakeUpSpot play.
static const auto contractEndDay =
    Contract<EndDay>()
        .clips({EndDay::kInnerDoorCloseClip, EndDay::kCageDoorCloseClip, EndDay::kRiseClip,
                EndDay::kRiseInCageClip})
        .tagsGiven({EndDay::kCageDoorTag});

} // namespace creak
