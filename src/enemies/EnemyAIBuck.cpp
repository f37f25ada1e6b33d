/*
 * Gives Buck his toilet break and a catch with two endings, on top of the shared resident
 * behaviour. The break is a flag and a timer: beginPastime() sets the flag, busy() reports it, and
 * pastime() counts the time and sends him wandering again. The catch is a coroutine whose clip and
 * waits depend on taserTaken.
 */
#include "enemies/EnemyAIBuck.h"

#include "enemies/HouseEnemyFields.h"

namespace creak {

namespace {

constexpr const char* kToiletClip = "BuckSitShit";
constexpr float kToiletBreak = 14;
// After the toilet Buck draws from waypoint 5 on.
constexpr int kAfterToiletDraw = 9;
constexpr const char* kTaserClip = "Attack1_Hit";
constexpr float kTaserHits = 2.5f;
constexpr float kSparksStart = 1;
constexpr float kHeadSparks = 1.5f;
constexpr float kSparksLast = 0.85f;
constexpr float kPush = -30;
constexpr float kSpin = 1.5f;

} // namespace

// Practice skips the break and goes straight to wandering. shitTimer is not reset here, because
// pastime() leaves it at 0 when a break ends.
void EnemyAIBuck::beginPastime() {
    if (practice()) {
        wanderFrom(kAfterToiletDraw);
        return;
    }
    BuckTakeAShit = true;
    safeTimer = 0;
    crossFade(kToiletClip);
}

// On the toilet Buck is held on the seat, whatever his walking would make of him.
void EnemyAIBuck::pastime() {
    if (!BuckTakeAShit) return;
    stopHearing();
    shitTimer += frameTime();
    // Done on every frame of the break, before the time is checked, so Buck is still on the seat
    // in the frame he starts to wander. Without a seat object he stays where he is and the break
    // still runs its 14 seconds.
    if (buckShitPosition) {
        transform().setPosition(buckShitPosition->transform().position());
        transform().setRotation(buckShitPosition->transform().rotation());
    }
    if (shitTimer < kToiletBreak) return;
    BuckTakeAShit = false;
    shitTimer = 0;
    wanderFrom(kAfterToiletDraw);
}

// Stops at once if seizePlayer() refuses. taserTaken is read for the clip and again after the
// lift, so it must keep its value in between for the clip and the waits to match.
Routine EnemyAIBuck::Playercaught() {
    if (!seizePlayer(taserTaken ? kTaserClip : profile().clips.hit)) co_return;
    co_await seconds(kLiftTime);
    endLift();
    if (taserTaken) {
        co_await seconds(kTaserHits);
        playHitSound();
    } else {
        // Counted from the end of the lift, the sparks show at 1 second, those on the head at 2.5,
        // and the drop comes at 3.35. The hit sound belongs to the taser ending only.
        co_await seconds(kSparksStart);
        show(electric, true);
        co_await seconds(kHeadSparks);
        show(playerHeadHandElectric, true);
        co_await seconds(kSparksLast);
    }
    // Both endings meet here. The head sparks go out before the player is dropped, while the
    // others stay on until kLetGo has passed.
    show(playerHeadHandElectric, false);
    dropPlayer(kPush, kSpin);
    co_await seconds(kLetGo);
    show(electric, false);
    crossFade(profile().clips.idle);
}

namespace {

// Matched by position, so an entry must keep its place in the list; Buck's spelling also mixes
// buckMoving with BuckDecisions.
constexpr HouseEnemyFieldNames kBuckNames{"buckIsFollow",
                                          "buckMoving",
                                          "buckHearObject",
                                          "buckSearching",
                                          "buckSeeDoor",
                                          "buckSeeLockedDoor",
                                          "buckNOTSeeDoor",
                                          "playerNearbuck",
                                          "buckGonnaSmack",
                                          "buckEye",
                                          "buckHuntMusicHolder",
                                          "buckSounds",
                                          "BuckDecisions",
                                          "buckHitByGun",
                                          "buckForceRagdoll",
                                          "buckDisaper",
                                          "buck",
                                          "Bob",
                                          "",
                                          "hexala",
                                          "granpa"};

using houseEnemyFields::registerAll;
using houseEnemyFields::registerResident;

// Built from the inside out: shared names, then resident ones, then the fields only Buck has.
const auto reflectEnemyAIBuck =
    registerResident(registerAll(Type<EnemyAIBuck>("EnemyAIBuck"), kBuckNames), "BuckliftPlayer")
        .field("buckShitPosition", &EnemyAIBuck::buckShitPosition)
        .field("BuckTakeAShit", &EnemyAIBuck::BuckTakeAShit)
        .field("shitTimer", &EnemyAIBuck::shitTimer)
        .field("electric", &EnemyAIBuck::electric)
        .field("playerHeadHandElectric", &EnemyAIBuck::playerHeadHandElectric)
        .field("taserTaken", &EnemyAIBuck::taserTaken);

} // namespace

} // namespace creak
