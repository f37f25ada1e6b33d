#include "app/GameSetup.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#ifdef CREAK_HAVE_RENDER
#include "platform/render/RenderTestScene.h"
#endif
#if defined(CREAK_HAVE_SCENE_IO) && defined(CREAK_HAVE_AUDIO)
#include "platform/audio/AudioClipCache.h"
#include "platform/scene_io/SceneFiles.h"
#endif

namespace creak {

void setUpGame([[maybe_unused]] Engine& engine) {
#ifdef CREAK_HAVE_RENDER
    render_test::registerScene(engine.scenes());
#endif
#if defined(CREAK_HAVE_SCENE_IO) && defined(CREAK_HAVE_AUDIO)
    const std::filesystem::path assets = findAssetsFolder();
    for (const SceneError& e :
         registerSceneFiles(engine, {assets / "scenes", assets / "templates"}))
        log::warn(e.text());
#endif
}

} // namespace creak
