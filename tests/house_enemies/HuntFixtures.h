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
inline constexpr const char* kHuntYard = "HuntYard";
inline constexpr float kWaypointRing = 12;
inline constexpr int kWaypoints = 16;
glm::vec3 waypointPosition(int index);

void registerHuntFixtures(Engine& engine);

// A door the enemies' door rays find but their navigation mesh leaves out, 4 wide and
// facing along z, with the door clips.
inline constexpr int kDoorLayer = 9;
Object& addDoor(Scene& s, const char* tag, glm::vec3 at);

// The player's caught scene, reduced to its take flags: each raised flag is counted and
// lowered, as the scene routine takes it.
class TestTakeFlags : public Component {
  public:
    bool bobTakePlayer = false;
    bool buckTakePlayer = false;
    bool hexalaTakePlayer = false;
    bool granpaTakePlayer = false;
    int bobTakes = 0;
    int buckTakes = 0;
    void update() override;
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

// The inventory, reduced to the mask.
class TestInventory : public Component {
  public:
    bool ghostellaMaskOn = false;
};

// The hunt music, reduced to the flags the enemies raise.
class TestHuntMusic : public Component {
  public:
    bool huntByBob = false;
    bool huntByBuck = false;
};

} // namespace creak::test
