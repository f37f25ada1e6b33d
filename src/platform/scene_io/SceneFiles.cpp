/*
 * Finds the .scene files directly inside the scene folder and registers each with the engine under
 * the name in its header. Registration reads only the header; the scene is built later, when the
 * engine runs the stored function, and problems found then go to the log instead of the returned
 * list.
 */
#include "platform/scene_io/SceneFiles.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/scene_io/SceneLoader.h"

#include <algorithm>
#include <map>

namespace creak {

namespace {

void buildFromFile(Scene& scene, const std::filesystem::path& file, const SceneFolders& folders) {
    const SceneLoadResult result = loadSceneFile(scene, file, {folders.templates});
    if (result.ok()) return;
    log::error("the scene \"" + scene.name() + "\" was not started: " + file.string() + " has " +
               std::to_string(result.errors.size()) +
               (result.errors.size() == 1 ? " problem" : " problems"));
    for (const SceneError& e : result.errors)
        log::error(e.text());
}

} // namespace

SceneErrors registerSceneFiles(Engine& engine, const SceneFolders& folders) {
    SceneErrors errors;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // If the folder cannot be opened, the iterator equals the end, the loop does nothing and `ec`
    // is checked afterwards.
    for (const auto& entry : std::filesystem::directory_iterator(folders.scenes, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".scene")
            files.push_back(entry.path());
    if (ec) {
        errors.push_back(
            {folders.scenes.string(), 0, "the scene folder cannot be read: " + ec.message()});
        return errors;
    }
    // Directory order is unspecified; sorting makes the same file win each time two claim one
    // name.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::filesystem::path> claimed;
    for (const auto& file : files) {
        const SceneHeader header =
            readSceneHeader(file).value_or(SceneHeader{file.stem().string(), 0});
        if (auto it = claimed.find(header.name); it != claimed.end()) {
            errors.push_back(
                {file.string(), header.line,
                 "the scene \"" + header.name + "\" is already in " + it->second.string()});
            continue;
        }
        claimed[header.name] = file;
        // The function outlives this loop, so it holds its own copies of the path and folders.
        engine.scenes().add(header.name,
                            [file, folders](Scene& scene) { buildFromFile(scene, file, folders); });
    }
    return errors;
}

} // namespace creak
