#pragma once

#include <string>
#include <vector>

namespace creak {

// One problem found in a scene or template file, at a line (1-based; 0 when the
// problem concerns the whole file).
struct SceneError {
    std::string file;
    int line = 0;
    std::string message;

    // "assets/scenes/Scene.scene:12: Door has no field \"sped\""
    std::string text() const;
    bool operator==(const SceneError&) const = default;
};

using SceneErrors = std::vector<SceneError>;

} // namespace creak
