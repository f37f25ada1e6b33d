#pragma once

#include <filesystem>

namespace creak {

// The game's assets folder: CREAK_ROOT/assets when that variable is set, else the
// first "assets" folder found beside the executable or above it, else ./assets.
std::filesystem::path findAssetsFolder();

} // namespace creak
