#pragma once

#include "platform/scene_io/SceneError.h"

#include <filesystem>

namespace creak {

class Engine;

struct SceneFolders {
    std::filesystem::path scenes = "assets/scenes";       // "*.scene"
    std::filesystem::path templates = "assets/templates"; // "<Name>.template"
};

// Adds every "*.scene" file of the scene folder to the engine's scene registry, under
// the name its header gives (the file's stem when the header cannot be read). The
// file is read and built each time the scene is loaded. A scene whose file has
// problems is not built: every problem is logged as an error with its file and line,
// and the engine is left on an empty scene of that name, running. Returns problems
// of the scan itself (a missing folder, two files claiming one name).
SceneErrors registerSceneFiles(Engine& engine, const SceneFolders& folders = {});

} // namespace creak
