/*
 * Registers a scene-switching operation under the name "loadScene" during static initialisation
 * and forwards each call to the engine.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Registry.h"

namespace creak {

namespace {
const auto reflectSceneLoader =
    Type<SceneLoader>("SceneLoader").op("loadScene", &SceneLoader::loadScene);
} // namespace

void SceneLoader::loadScene(std::string name) {
    engine().loadScene(name);
}

} // namespace creak
