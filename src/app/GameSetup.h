#pragma once

namespace creak {

class Engine;

// Registers the game's scenes and installs the engine-wide backends a run needs.
void setUpGame(Engine& engine);

} // namespace creak
