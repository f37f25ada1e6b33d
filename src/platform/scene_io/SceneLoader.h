#pragma once

#include "platform/scene_io/SceneError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace creak {

class Scene;

struct SceneLoadOptions {
    // Where "<Name>.template" files are looked up for templates a scene uses or
    // imports without declaring them; empty: only the scene's own templates exist.
    std::filesystem::path templateFolder;
    // A file that expands to more objects than this (templates using templates) is
    // refused rather than allowed to eat the memory.
    std::size_t maxObjects = 200000;
};

struct SceneLoadResult {
    std::string sceneName; // from the file's header
    SceneErrors errors;
    bool ok() const { return errors.empty(); }
};

// Builds the scene described by a scene file into `scene`: its layers, its templates
// (registered with Scene::createTemplate, so game code can instantiate them by name)
// and its objects, with every field and reference set before any component wakes.
// The whole file is checked first; when anything is wrong, every problem is returned
// with its file and line and nothing at all is built.
SceneLoadResult loadSceneFile(Scene& scene, const std::filesystem::path& file,
                              const SceneLoadOptions& options = {});
// The same from text; `fileName` is the name errors carry.
SceneLoadResult loadSceneText(Scene& scene, std::string_view text, const std::string& fileName,
                              const SceneLoadOptions& options = {});

struct SceneHeader {
    std::string name;
    int line = 0;
};
// The scene name in a file's header, or nothing when the file cannot be read as a scene
// file (loading it reports why).
std::optional<SceneHeader> readSceneHeader(const std::filesystem::path& file);

// Reads a whole text file, or gives an error naming it.
bool readTextFile(const std::filesystem::path& file, std::string& text, SceneErrors& errors);

} // namespace creak
