#pragma once

#include "platform/core/Component.h"

namespace creak {
class Engine;
}

namespace creak::test {

// Stands in for a house enemy's behaviour: the fields the day cycle reads and writes,
// by their names in the game, and a count of the operations it calls.
class TestHouseEnemy : public Component {
  public:
    bool playerGetCaught = true;
    bool huntPlayer = true;
    bool seePlayer = true;
    bool ragdollSpawn = false;
    bool hitByGun = true;
    bool bobIsFollow = true;
    bool buckIsFollow = true;
    bool waypointStop = false;
    float timer = 0;
    float number = 0;
    float attackDistance = 0;
    bool playerHiding = true;
    bool playerNearBob = true;
    bool playerNearbuck = true;
    bool playerNearHexala = true;
    bool playerNearGranpa = true;
    bool haveSomethingInHand = true;
    bool shooting = true;
    int newNavCalls = 0;
    int skinRestores = 0;
    int shotgunPickUps = 0;

    void newNav() { ++newNavCalls; }
    void restoreBodyTexture() { ++skinRestores; }
    void PickUpShotgun(bool, bool) { ++shotgunPickUps; }
};

// Stands in for the game controller's components that the day cycle talks to: the
// inventory, the knock-out restart, the power, the noise clean-up.
class TestControllerPeers : public Component {
  public:
    bool cantDrop = false;
    bool playerDead = false;
    int doorResets = 0;
    int noiseCleanUps = 0;
    int shotgunRemovals = 0;
    int cageKeyRemovals = 0;

    void reser() { ++doorResets; }
    void CleanTempNav() { ++noiseCleanUps; }
    void removeShotgun() { ++shotgunRemovals; }
    void removeBurKey() { ++cageKeyRemovals; }
};

class TestHuntMusic : public Component {
  public:
    bool playerCaught = false;
    bool playerGameOver = false;
    bool huntByBob = true;
};

class TestSpider : public Component {
  public:
    int resets = 0;
    void Reser() { ++resets; }
};

class TestPauseMenu : public Component {
  public:
    float resumeTimeScale = 1;
};

class TestHeadMotor : public Component {
  public:
    float weight = 0.9f;
};

// Registers "DayCycle": a floor, the player (controller, capsule, caught scenes, camera
// pivot and camera, the flashlight hand following the camera), the game controller
// with StartNewDay, EndDay, GameOverScene and stand-ins, the four house enemies with
// stand-in behaviours and head motors, their day-end spots, the three wake-up spots
// (the second in the cage, with the cage door, key and trigger), the first day's
// trigger volumes under "FirstDayStartTriggers", the three game-over sets and the black
// screen, controls and caption under a canvas. Also registers a bare "Menu".
void registerDayCycleFixtures(Engine& engine);

} // namespace creak::test
