// The house enemies' door handling: what they do at the door their door rays hit.
#include "enemies/HouseEnemyAI.h"
#include "platform/anim/Animation.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/PeerFields.h"

#include <glm/gtc/quaternion.hpp>

namespace creak {

namespace {

constexpr float kDoorRay = 5;
constexpr float kGateWait = 2;
constexpr float kLockerWait = 2;
// The three limits below are read from seeClosedDoorTimer, in seconds: the locked clip is played
// up to 2, no clip is started between 2 and 4, the open clip is played from 4 on, and at 10 the
// enemy gives up.
constexpr float kRattleUntil = 2;
constexpr float kLockedOpensFrom = 4;
constexpr float kLockedGivesUp = 10;

void playOnDoor(Object& door, const char* clip) {
    if (auto* anim = door.get<Animation>()) anim->play(clip);
}

} // namespace

void HouseEnemyAI::handleDoors() {
    Object* door = down() ? nullptr : doorAhead();
    if (!door) {
        noDoor();
        return;
    }
    if (door->compareTag(kInnerDoorClosed))
        closedDoor(*door, kInnerDoorOpenClip, 0, false);
    else if (door->compareTag(kRubbishDoorClosed))
        closedDoor(*door, kRubbishDoorOpenClip, 0, false);
    else if (door->compareTag(kGateClosed))
        closedDoor(*door, kGateOpenClip, kGateWait, true);
    else if (door->compareTag(kInnerDoorLocked)) {
        // After lockedDoor has given up, locked doors are ignored while the rays still hit one.
        // notSeeDoor stays false meanwhile, so noDoor clears stopSeeLockedDoor once the rays
        // leave, and the door can be tried again.
        if (!stopSeeLockedDoor) lockedDoor(*door);
    } else if (door->compareTag(kLockerDoorClosed))
        lockerDoor(*door);
    else
        noDoor();
}

// Straight ahead of the door ray, then half right and half left of the body's facing.
Object* HouseEnemyAI::doorAhead() const {
    if (!doorRay) return nullptr;
    const glm::vec3 from = doorRay->transform().position();
    const glm::quat body = transform().rotation();
    const glm::vec3 forward = body * glm::vec3(0, 0, 1);
    const glm::vec3 right = body * glm::vec3(1, 0, 0);
    const glm::vec3 directions[]{doorRay->transform().rotation() * glm::vec3(0, 0, 1),
                                 forward + right, forward - right};
    PhysicsWorld& physics = scene().service<PhysicsWorld>();
    // The first ray to hit anything decides, door or not, so a wall within 5 straight ahead hides
    // a door half right. The diagonals are about 1.41 long before normalizing, which keeps the
    // reach at 5.
    for (const glm::vec3& d : directions)
        if (const auto hit = physics.raycast(from, glm::normalize(d), kDoorRay))
            return &hit->collider->object();
    return nullptr;
}

void HouseEnemyAI::closedDoor(Object& door, const char* clip, float wait, bool gate) {
    seeDoor = true;
    notSeeDoor = false;
    if (!seePlayer) setSpeed(0);
    seeClosedDoorTimer += frameTime();
    if (standingStill()) {
        setSpeed(0);
        crossFade(profile().clips.idle);
    }
    // With a wait of 0 the door opens in the step it is hit; the gate's clip is held back until
    // the timer reaches 2.
    if (seeClosedDoorTimer < wait) return;
    playOnDoor(door, clip);
    // Without the new tag the next ray to hit the gate would match kGateClosed again and begin
    // another wait.
    if (gate) {
        peer::call(&door, "play");
        door.setTag(kGateOpen);
    }
    resumeAfterDoor();
    seeClosedDoorTimer = 0;
}

// Rattles the locked door, tries to open it, and after a while turns away for good.
void HouseEnemyAI::lockedDoor(Object& door) {
    seeLockedDoor = true;
    notSeeDoor = false;
    seeClosedDoorTimer += frameTime();
    if (!seePlayer) setSpeed(0);
    if (standingStill()) {
        crossFade(profile().clips.idle);
        setSpeed(0);
    }
    if (seeClosedDoorTimer <= kRattleUntil) playOnDoor(door, kInnerDoorLockedClip);
    if (seeClosedDoorTimer >= kLockedOpensFrom) {
        playOnDoor(door, kInnerDoorOpenClip);
        resumeAfterDoor();
    }
    // From 4 on, resumeAfterDoor restores the speed in every step, so an enemy that gets through
    // is gone before 10. One still facing the door then takes a new wander target.
    if (seeClosedDoorTimer < kLockedGivesUp) return;
    seeLockedDoor = false;
    seeClosedDoorTimer = 0;
    stopSeeLockedDoor = true;
    hearObject = false;
    drawWander();
    newNav();
}

// A hiding locker is opened only by an enemy that chases without seeing the player
// while the player hides inside.
void HouseEnemyAI::lockerDoor(Object& door) {
    seeDoor = true;
    notSeeDoor = false;
    if (!isFollow) return;
    // In sight of the player the enemy leaves the locker shut and its sight timers return to 0.
    if (seePlayer) {
        seePlayerTimer = false;
        timerSee = safeTimer = 0;
        return;
    }
    if (playerHiding) {
        setSpeed(0);
        seeClosedDoorTimer += frameTime();
        if (standingStill()) crossFade(profile().clips.idle);
        if (seeClosedDoorTimer >= kLockerWait) {
            playOnDoor(door, kLockerDoorOpenClip);
            resumeAfterDoor();
            seeClosedDoorTimer = 0;
        }
    }
    seePlayerTimer = true;
}

void HouseEnemyAI::noDoor() {
    // notSeeDoor works as a latch: the door handlers clear it, and the first call without a door
    // then restores speed and clips once. Without it, every such call would overwrite the speed
    // other phases had set.
    if (notSeeDoor) return;
    notSeeDoor = true;
    seeDoor = seeLockedDoor = stopSeeLockedDoor = false;
    if (isFollow) {
        setSpeed(followSpeed);
        crossFade(profile().clips.walk);
    } else {
        setSpeed(walkSpeed);
        crossFadeIdleOrWalk();
    }
    setWalkClipSpeed(isFollow ? animFollowSpeed : walkAnimSpeed);
}

void HouseEnemyAI::resumeAfterDoor() {
    setSpeed(isFollow ? followSpeed : walkSpeed);
    crossFadeIdleOrWalk();
    setWalkClipSpeed(isFollow ? animFollowSpeed : walkAnimSpeed);
}

} // namespace creak
