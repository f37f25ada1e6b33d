#pragma once

#include "platform/scene_io/SceneError.h"

#include <filesystem>
#include <string>

namespace creak {

class Scene;

// Writes `scene` in the scene format: the named layers its objects use, its templates
// and its objects, each component with the fields that differ from a new component's.
// Template uses are written out as the objects they became. Returns the problems that
// keep the text from loading back as the same scene (a reference no path can name, a
// component of an unregistered type); the text is written only when there are none.
SceneErrors writeScene(const Scene& scene, std::string& text);
SceneErrors saveSceneFile(const Scene& scene, const std::filesystem::path& file);

} // namespace creak
