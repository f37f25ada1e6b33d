#pragma once

#include <glm/vec3.hpp>

namespace creak {
class Engine;
class Scene;
} // namespace creak

namespace creak::test {

// "PlayerYard": a floor tagged "floor" with a gravel patch tagged "grus", three
// ledges (tops at 3, 7.5 and 12), low steps, the player rig (body, camera pivot,
// shake holder and camera with the player clips), stand-ins for the components the
// player talks to, the player ragdoll template, and the on-screen controls under a
// Canvas. The player stands on the floor at (0, 0, -10) facing +z.
inline constexpr const char* kPlayerYard = "PlayerYard";

// Where the player's body origin stands on a floor top at `feet`.
glm::vec3 standingAt(glm::vec3 feet);

void buildPlayerYard(Scene& scene);
// Loads the player clips into the engine and registers "PlayerYard".
void registerPlayerScenes(Engine& engine);

} // namespace creak::test
