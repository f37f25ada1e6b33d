/*
 * Steps of a catch in which the player is held by the head. seizePlayer puts the held head at the
 * pose of playerPos and sets liftPlayer; while that flag stands, update moves the head a little
 * each frame, and once endLift clears it, update holds the head at its rest pose. dropPlayer then
 * takes life, hides the head and spawns the ragdoll. The steps share liftPlayer and
 * playerHeadHand, so they have to run in that order.
 */
#include "enemies/HouseResidentAI.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/reflect/PeerFields.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace creak {

namespace {

// The player's ragdoll is reached by first children from its root: the chest takes the
// push, the head spins, and a point in the face is what the flashlight follows.
constexpr int kPushedPart = 2;
constexpr int kSpunPart = 3;
constexpr int kFlashlightPart = 5;
// Turning the lifted head toward the enemy's face: this times the frame time, so it snaps.
constexpr float kHeadTurnRate = 999;
constexpr float kLiftSpeed = 0.5f;

// With 2 steps this is the first child of the first child; 0 steps gives the start itself. A chain
// that ends too early gives null, which callers must check.
Transform* firstChildDown(Transform& from, int steps) {
    Transform* t = &from;
    for (int i = 0; i < steps && t; ++i)
        t = t->childCount() > 0 ? t->child(0) : nullptr;
    return t;
}

void flashlightFollow(const Ref<Object>& player, Transform* followed) {
    if (followed) peer::call(player.get(), "flashlightFollow", {Ref<Object>(followed->object())});
}

} // namespace

void HouseResidentAI::update() {
    if (!playerHeadHand) return;
    Transform& head = playerHeadHand->transform();
    if (liftPlayer) {
        liftHead(head);
        return;
    }
    head.setLocalPosition(kHeadRest);
    head.setLocalRotation(eulerToQuat(kHeadRestEuler));
}

void HouseResidentAI::liftHead(Transform& head) {
    const glm::vec3 from = head.localPosition();
    const glm::vec3 to = kHeadLifted - from;
    const float step = kLiftSpeed * frameTime();
    const float left = glm::length(to);
    // At 0.5 units a second a frame of 0.02 s moves the head 0.01. Once the rest of the way is no
    // longer than that, the head lands exactly on kHeadLifted, which also keeps a remaining length
    // of zero out of the division.
    head.setLocalPosition(left <= step ? kHeadLifted : from + to * (step / left));
    if (!doorRay) return;
    const glm::vec3 look = doorRay->transform().position() - head.position();
    if (glm::dot(look, look) < 1e-12f) return;
    // A frame of 0.02 s gives 19.98, clamped to 1: the full turn at once. A frame time of zero
    // gives no turn.
    const float t = std::clamp(kHeadTurnRate * frameTime(), 0.0f, 1.0f);
    head.setRotation(glm::slerp(head.rotation(), lookRotation(glm::normalize(look)), t));
}

bool HouseResidentAI::seizePlayer(const char* clip) {
    if (down() || !playerCaughtLastTime) return false;
    playerNear = gonnaSmack = false;
    setSpeed(0);
    setHeadMotor(false);
    if (nightmare()) peer::call(playerSounds.get(), "playerCaughtNightmare", {false});
    for (Object* other : houseEnemies())
        peer::write(other, profile().catcherFlag, true);
    if (playerHeadHand) {
        if (playerHeadHand->transform().childCount() > 0)
            flashlightFollow(Player, playerHeadHand->transform().child(0));
        // The pose is set in world space, while liftHead works in local space, so the lift starts
        // from wherever this pose falls under the head's parent.
        if (playerPos) {
            const Transform& at = playerPos->transform();
            playerHeadHand->transform().setPosition(at.position());
            playerHeadHand->transform().setRotation(at.rotation());
        }
        show(playerHeadHand, true);
    }
    // Set in the same call that poses the head: while it is false, update would put the head back
    // at its rest pose.
    liftPlayer = true;
    crossFade(clip);
    peer::write(Player.get(), profile().takeFlag, true);
    peer::write(gameController.get(), "cantDrop", true);
    peer::call(gameController.get(), "CheckInventory");
    return true;
}

void HouseResidentAI::endLift() {
    liftPlayer = false;
    show(playerCaptureSound, true);
    peer::write(playerCaptureSound.get(), "volume", 1.0f);
    peer::call(playerHukaKnapp.get(), "standUp", {false, true});
}

void HouseResidentAI::playHitSound() {
    peer::call(playerSounds.get(), "playerGetHit");
}

void HouseResidentAI::dropPlayer(float force, float torque) {
    // Comes before the ragdoll check, so the life is taken even when there is no ragdoll to spawn.
    peer::call(Player.get(), "SubtractLifeline", {damageTaken});
    show(playerHeadHand, false);
    if (!playerRagdoll || !playerRagdollSpawnPoint) return;
    const Transform& at = playerRagdollSpawnPoint->transform();
    Object& ragdoll = scene().instantiate(*playerRagdoll, at.position(), at.rotation());
    if (Transform* pushed = firstChildDown(ragdoll.transform(), kPushedPart)) {
        if (doorRay)
            peer::write(&pushed->object(), "dir", -(doorRay->transform().rotation() * kForward));
        peer::write(&pushed->object(), "force", force);
    }
    if (Transform* spun = firstChildDown(ragdoll.transform(), kSpunPart))
        peer::write(&spun->object(), "torque", torque);
    flashlightFollow(Player, firstChildDown(ragdoll.transform(), kFlashlightPart));
}

} // namespace creak
