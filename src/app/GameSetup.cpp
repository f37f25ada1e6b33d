/*
 * Prepares an engine with the render test scene, the shared clips and the scene files from the
 * assets folder. Problems in scene files are logged as warnings and do not stop the setup.
 */
#include "app/GameSetup.h"

#include "platform/anim/ClipLibrary.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTestScene.h"
#include "platform/scene_io/SceneFiles.h"

namespace creak {

void setUpGame(Engine& engine) {
    render_test::registerScene(engine.scenes());
    const std::filesystem::path assets = findAssetsFolder();
    // With an error code, a missing clips folder gives false instead of an exception.
    std::error_code ec;
    // Bad clip files are reported and left out; the others still play.
    if (std::filesystem::is_directory(assets / "clips", ec))
        ClipLibrary::forEngine(engine).loadFolder(assets / "clips");
    for (const SceneError& e :
         registerSceneFiles(engine, {assets / "scenes", assets / "templates"}))
        log::warn(e.text());
}

std::string listClips(Engine& engine) {
    return describeClips(ClipLibrary::forEngine(engine).clips());
}

} // namespace creak
