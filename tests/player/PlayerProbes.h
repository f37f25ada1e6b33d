#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>
#include <string>

namespace creak::test {

// Stand-ins for the components the player talks to by name: each offers the fields
// and operations the controller uses and writes down what it was told.

// The crouch button: a plain toggle of the posture.
class TestCrouchButton : public Component {
  public:
    bool PlayerHukarSig = false;
    int toggles = 0;
    int standUps = 0;
    void crouching();
    void standUp(bool smoothOrNo, bool sound);
};

// The caught and death scenes on the player.
class TestCaughtScenes : public Component {
  public:
    bool playerFallDead = false;
    bool playerFallDamageDead = false;
    std::string followed;
    void flashlightFollow(Ref<Object> target);
};

// The sound-effects bank: the last sound asked for and how many were.
class TestSoundBank : public Component {
  public:
    std::string last;
    int played = 0;
    void playerLandJumpSound(bool nightmare, bool gravel);
    void landInWater();
    void playerLandBRSound();
};

class TestEnemy : public Component {
  public:
    int toldDead = 0;
    void playerFallDead() { ++toldDead; }
};

// The game controller's flags and the inventory check.
class TestGameFlags : public Component {
  public:
    bool mirror = false;
    bool nightmare = false;
    bool haveGuest = false;
    int inventoryChecks = 0;
    void CheckInventory() { ++inventoryChecks; }
};

// A ragdoll body part: the push and spin the spawner gives it.
class TestRagdollPart : public Component {
  public:
    float force = 10;
    float torque = 2;
    glm::vec3 dir{0};
};

} // namespace creak::test
