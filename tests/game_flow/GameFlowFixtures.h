#pragma once

#include "platform/core/Component.h"

namespace creak {
class Engine;
}

namespace creak::test {

// Stands in for the player's movement controller: the game start only switches it
// off and on.
class PlayerControllerStandIn : public Component {};

// Registers "GameStart": a small house holding every object the game controller lays
// out, named as in the game (item sets with their drawer placements, clues with four
// spots each, ammunition spots, ten laser traps, four motion detectors, the difficulty
// and mode objects, the enemies as plain objects with their start spots, the black
// screens under a canvas, the variant meshes, and graphics to convert that share one
// vertex-lit material with a "Wall" that is not converted).
void registerGameFlowFixtures(Engine& engine);

} // namespace creak::test
