#pragma once

#include "platform/scene_io/yaml/SceneNodes.h"

#include <string_view>

namespace creak::sceneio {

inline constexpr int kFormatVersion = 1;

enum class FileKind { Scene, Template };

// Reads a scene file (header, layers, imports, templates, objects) or a template file
// (header, layers, one template whose name is `templateName`), of at most `maxObjects`
// objects. Every problem goes to `errors`; the result holds what could be read.
FileNode parseFile(std::string_view text, const std::string& file, FileKind kind,
                   const std::string& templateName, std::size_t maxObjects, SceneErrors& errors);

} // namespace creak::sceneio
