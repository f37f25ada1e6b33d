#pragma once

#include <glm/vec3.hpp>

namespace creak {
class Engine;
class Scene;
} // namespace creak

namespace creak::test {

// "NoiseHouse": the game controller (its StartNewDay switched off, so that the tests set
// the options themselves, and EnemyHearObjectCheck), the four house enemies and the
// spider as stand-ins known to the controller, the two marker templates and a noise maker
// "NoiseMaker" that uses them.
inline constexpr const char* kNoiseHouse = "NoiseHouse";

// "EyeYard": Bob's eye at (0, 1.5, 0) looking along +z through an 80-degree camera, the
// player ("Player", tagged "Player", with its sight point "PlayerSight" at its centre)
// 10 units ahead, an inactive wall "Wall" and an inactive hiding spot "HideSpot" between
// them, and a crouch button.
inline constexpr const char* kEyeYard = "EyeYard";
inline constexpr glm::vec3 kEyePosition{0, 1.5f, 0};

void registerEnemyFixtures(Engine& engine);

} // namespace creak::test
