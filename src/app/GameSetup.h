#pragma once

#include <string>

namespace creak {

class Engine;

// Registers the game's scenes and loads the clips every scene shares.
void setUpGame(Engine& engine);
// One line per loaded clip: its name, length, wrap mode and file.
std::string listClips(Engine& engine);

} // namespace creak
