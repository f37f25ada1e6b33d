#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace creak {
class Engine;
class Object;
class Scene;
} // namespace creak

namespace creak::test {

// "HuntYard": a 40 by 40 floor with a navigation mesh built from it, sixteen waypoints
// "Waypoint1".."Waypoint16" on a ring of radius 12 round the centre, the game controller
// (its StartNewDay switched off and knowing Bob and Buck, and EnemyHearObjectCheck), the
// real Bob at the centre and Buck at (8, 0, 0) with their agents, clips and eyes
// "BobEye", "BuckEye" at eye height, the player "Player" (tagged "Player", with its
// reference point "PlayerPos" and the take flags) at (0, 0, -16), the marker template and
// "NoiseSpot", which raises an object noise where it stands. The player's body is a
// collider on the door layer, so it does not cut the walkable mesh.
//
// Bob's coffee table at waypoint 5: the cup "CoffeeCup" with the coffee "Coffee" (a
// renderer), the cup in his hand "BobsCup", his body "BobBody" (a renderer), the poison
// ragdoll template "BobParentPosionRagdoll" and the poison texts. Buck's toilet seat
// "ToiletSeat" beside waypoint 4, turned a quarter. Each holds a head "BobHead" /
// "BuckHead" in his hand "BobHand" / "BuckHand" (child 0 its flashlight anchor), Buck
// also "BuckSparkingHead" and "BuckSparks"; both spawn "PlayerRagdoll" (parts reached by
// first children, the chest and head with TestRagdollPart) at "BobRagdollSpot" /
// "BuckRagdollSpot" and sound "BobCaptureSound" / "BuckCaptureSound". The player's
// sounds, crouch button, life, inventory and exits are the stand-ins below.
inline constexpr const char* kHuntYard = "HuntYard";
inline constexpr float kWaypointRing = 12;
inline constexpr int kWaypoints = 16;
glm::vec3 waypointPosition(int index);

void registerHuntFixtures(Engine& engine);

// A door the enemies' door rays find but their navigation mesh leaves out, 4 wide and
// facing along z, with the door clips.
inline constexpr int kDoorLayer = 9;
Object& addDoor(Scene& s, const char* tag, glm::vec3 at);

// The player's caught scene, reduced to its take flags (each raised flag is counted and
// lowered, as the scene routine takes it) and what the flashlight follows.
class TestTakeFlags : public Component {
  public:
    bool bobTakePlayer = false;
    bool buckTakePlayer = false;
    bool hexalaTakePlayer = false;
    bool granpaTakePlayer = false;
    int bobTakes = 0;
    int buckTakes = 0;
    Ref<Object> followed;
    void update() override;
    void flashlightFollow(Ref<Object> t) { followed = t; }
};

// The player's life.
class TestPlayerLife : public Component {
  public:
    float Health = 100;
    void SubtractLifeline(float value) { Health += value; }
};

// The player's sound effects, counting the ones a catch plays.
class TestPlayerSounds : public Component {
  public:
    int hits = 0;
    int nightmareCaught = 0;
    void playerGetHit() { ++hits; }
    void playerCaughtNightmare(bool) { ++nightmareCaught; }
};

// The crouch button, keeping how it was last made to stand up.
class TestCrouch : public Component {
  public:
    int standUps = 0;
    bool smooth = true;
    bool sound = false;
    void standUp(bool smoothOrNo, bool withSound) {
        ++standUps;
        smooth = smoothOrNo;
        sound = withSound;
    }
};

// A part of the player's ragdoll: the push and the spin it is given.
class TestRagdollPart : public Component {
  public:
    glm::vec3 dir{0};
    float force = 0;
    float torque = 0;
};

// The capture sound's source, reduced to its volume.
class TestCaptureSound : public Component {
  public:
    float volume = 0;
};

// The exits, reduced to the player having won.
class TestExits : public Component {
  public:
    bool playerWon = false;
};

// Raises an object noise at its own position for Bob and Buck.
class TestNoiseSpot : public Component {
  public:
    Ref<Object> gameController;
    Ref<Object> spawnObject;
    void makeNoise();
};

// The knocked-out enemy's ragdoll fade, reduced to its push switches.
class TestRagdollFade : public Component {
  public:
    bool addForce = false;
    bool addForceGrandpa = false;
};

// The inventory, reduced to the mask, the drop lock and its checks.
class TestInventory : public Component {
  public:
    bool ghostellaMaskOn = false;
    bool cantDrop = false;
    int checks = 0;
    void CheckInventory() { ++checks; }
};

// The hunt music, reduced to the flags the enemies raise.
class TestHuntMusic : public Component {
  public:
    bool huntByBob = false;
    bool huntByBuck = false;
};

} // namespace creak::test
