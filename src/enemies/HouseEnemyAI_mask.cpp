// The house enemies' stare at a player who wears the ghost girl's mask.
#include "enemies/HouseEnemyAI.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace creak {

namespace {

constexpr float kStareReach = 4;
constexpr float kStareUntilHunt = 3;
constexpr float kStareOutOfReach = 8;

} // namespace

// A player in the ghost girl's mask is stared at instead of chased: within reach for
// 3 s the enemy starts the hunt, out of reach for 8 s it goes back to wandering.
void HouseEnemyAI::maskStare() {
    if (!maskOn() || isFollow || playerGetCaught || allOthersCaught() || busy()) return;
    if (RotateRay && player) {
        const auto hit = scene().service<PhysicsWorld>().linecast(RotateRay->transform().position(),
                                                                  player->transform().position());
        if (hit && hit->collider->object().compareTag(kPlayerTag) && distance < kStareReach)
            stareAtTheMask();
        else if (hit && distance > kStareReach && haveRotated)
            masklessOutOfReach();
    }
    if (!haveRotated || playerGetCaught || allOthersCaught()) {
        clearMaskStare();
        return;
    }
    if (playerPos) turnToward(playerPos->transform().position(), speed * frameTime());
    crossFade(profile().clips.idle);
    setSpeed(0);
    timerSee = safeTimer = safeTimerStandStill = 0;
}

void HouseEnemyAI::stareAtTheMask() {
    if (!haveRotated) {
        haveRotated = true;
        setHeadMotor(true);
    }
    if (hearts) hearts->setActive(true);
    setSpeed(0);
    rotateTimer = 0;
    seeGhostellaMaskToLong += frameTime();
    stopHearing();
    seeDoor = false;
    if (seeGhostellaMaskToLong < kStareUntilHunt) return;
    clearMaskStare();
    hearObject = false;
    timerSee = safeTimer = 0;
    if (huntPlayer) return;
    startHunt();
    if (isFollow) return;
    isFollow = true;
    followPlayer();
}

void HouseEnemyAI::masklessOutOfReach() {
    seeGhostellaMaskToLong = 0;
    rotateTimer += frameTime();
    hearObject = false;
    if (rotateTimer < kStareOutOfReach) return;
    haveRotated = false;
    setHeadMotor(false);
    seeGhostellaMaskToLong = rotateTimer = 0;
    setSpeed(walkSpeed);
    timerSee = safeTimer = 0;
    drawWander();
    newNav();
}

} // namespace creak
