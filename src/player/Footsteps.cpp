/*
 * Plays footstep sounds and drives the head-bob animation from the player's movement input. walk()
 * picks the clip and sets its speed, and the footfalls in the clip lead to step(), so the sounds
 * keep time with the bob. stopwalk() silences the source and eases the camera back to rest over
 * repeated calls. The public flags are the shared state: they choose the sounds, the clip and
 * whether the idle animation may start.
 */
#include "player/Footsteps.h"

#include "game_flow/StoredKeys.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/reflect/Registry.h"
#include "platform/scene_io/Contract.h"
#include "player/LexFirstPersonController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace creak {

namespace {
constexpr float kCrouchPace = 0.6f;
constexpr float kIdleReturnRate = 5;
} // namespace

void Footsteps::awake() {
    // The stored setting replaces whatever value the field had before.
    nightmare = read(settings(), keys::NightMareOnOff);
    stopwalk();
}

void Footsteps::step() {
    if (!isWalking) return;
    // The first match wins: water, then grus, and the nightmare set replaces only plain concrete.
    // With walkWater and nightmare both true, the water sounds play.
    const std::vector<std::string>& clips = walkWater   ? footstepWater
                                            : walkGrus  ? footstepGrus
                                            : nightmare ? footstepConcreteSticky
                                                        : footstepConcrete;
    // An empty list has to stop here, since the range below would end at -1.
    if (clips.empty()) return;
    const auto pick = static_cast<std::size_t>(random().range(0, int(clips.size()) - 1));
    if (auto* source = object().get<AudioSource>()) source->playOneShot(clips[pick]);
}

void Footsteps::walk() {
    const auto* controller = player ? player->get<LexFirstPersonController>() : nullptr;
    // Inputs of 0.5 and 0.3 give 0.8, and a full diagonal is capped at 1. Without a controller the
    // speed is 0 and the clip stands still.
    const float speed =
        controller ? std::min(std::abs(controller->xInput) + std::abs(controller->zInput), 1.0f)
                   : 0.0f;
    if (playerDie) return;
    Animation* anim = headBobAnimation();
    if (!anim) return;
    const std::string clip = headBobClip();
    if (!isWalking) {
        anim->stop(clip);
        return;
    }
    anim->crossFade(clip);
    // At full input a crouching player gets 0.6, which also spaces out the footfalls.
    anim->setSpeed(clip, playerCrouching ? speed * kCrouchPace : speed);
}

void Footsteps::stopwalk() {
    if (auto* source = object().get<AudioSource>()) source->stop();
    Animation* anim = headBobAnimation();
    if (!anim) return;
    anim->stop(headBobClip());
    if (stopIdle) return;
    Transform& bob = anim->transform();
    const glm::quat rest(1, 0, 0, 0);
    // The dot product is the cosine of half the angle between the two rotations, and abs() is
    // there because q and -q are the same rotation. The limit is about 0.16 degrees. Above it each
    // call turns the camera part of the way, about 8% at 60 frames a second, so it takes repeated
    // calls before the idle clip starts.
    if (std::abs(glm::dot(bob.localRotation(), rest)) > 0.999999f)
        anim->crossFade(kIdle);
    else
        bob.setLocalRotation(glm::slerp(
            bob.localRotation(), rest, std::clamp(time().deltaTime * kIdleReturnRate, 0.0f, 1.0f)));
}

void Footsteps::enableIdle() {
    // Nothing plays yet: the next stopwalk() starts the idle clip once the camera is at rest.
    stopIdle = false;
}

const char* Footsteps::headBobClip() const {
    // day2 wins when both flags are set.
    if (day2) return kHeadBobInjured;
    if (day3) return kHeadBobBadlyInjured;
    return kHeadBob;
}

Animation* Footsteps::headBobAnimation() const {
    return headBob ? headBob->get<Animation>() : nullptr;
}

static const auto reflectFootsteps =
    Type<Footsteps>("Footsteps")
        .field("player", &Footsteps::player)
        .field("footstepConcrete", &Footsteps::footstepConcrete)
        .field("footstepConcreteSticky", &Footsteps::footstepConcreteSticky)
        .field("footstepGrus", &Footsteps::footstepGrus)
        .field("footstepWater", &Footsteps::footstepWater)
        .field("isWalking", &Footsteps::isWalking)
        .field("walkGrus", &Footsteps::walkGrus)
        .field("walkWater", &Footsteps::walkWater)
        .field("headBob", &Footsteps::headBob)
        .field("soundEffect", &Footsteps::soundEffect)
        .field("day2", &Footsteps::day2)
        .field("day3", &Footsteps::day3)
        .field("playerDie", &Footsteps::playerDie)
        .field("playerCrouching", &Footsteps::playerCrouching)
        .field("stopIdle", &Footsteps::stopIdle)
        .field("nightmare", &Footsteps::nightmare)
        .op("step", &Footsteps::step)
        .op("walk", &Footsteps::walk)
        .op("stopwalk", &Footsteps::stopwalk)
        .op("enableIdle", &Footsteps::enableIdle);

static const auto contractFootsteps =
    Contract<Footsteps>().clips({Footsteps::kHeadBob, Footsteps::kHeadBobInjured,
                                 Footsteps::kHeadBobBadlyInjured, Footsteps::kIdle});

} // namespace creak
