#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace creak {

class Animation;

// Footstep sounds and the head bob of the player camera. The head-bob clips call
// step() at each footfall; the clip and its pace follow the player's health and
// posture.
class Footsteps : public Component {
  public:
    static constexpr const char* kHeadBob = "HeadBobAnimation";
    static constexpr const char* kHeadBobInjured = "HeadBobAnimation2";
    static constexpr const char* kHeadBobBadlyInjured = "HeadBobAnimation3";
    static constexpr const char* kIdle = "playerIdle";

    Ref<Object> player;
    std::vector<std::string> footstepConcrete;
    std::vector<std::string> footstepConcreteSticky;
    std::vector<std::string> footstepGrus;
    std::vector<std::string> footstepWater;
    bool isWalking = true;
    bool walkGrus = false;
    bool walkWater = false;
    Ref<Object> headBob;
    Ref<Object> soundEffect;
    bool day2 = false;
    bool day3 = false;
    bool playerDie = false;
    bool playerCrouching = false;
    bool stopIdle = false;
    bool nightmare = false;

    void awake() override;
    void step();
    void walk();
    void stopwalk();
    void enableIdle();

  private:
    const char* headBobClip() const;
    Animation* headBobAnimation() const;
};

} // namespace creak
