/*
 * Checks the comparison between the names that component types declare they look up and what a
 * loaded scene contains. A fixture scene is loaded, its component types are collected, and each
 * gap comes back as a sentence to compare. Clips are found through a callback, because the checker
 * has no knowledge of its own about which component holds them.
 */
#include "platform/scene_io/Contract.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/scene_io/SceneLoader.h"
#include "scene_io/TestComponents.h"

#include <gtest/gtest.h>

namespace creak::test {
namespace {

// The callback handed to checkContract. It joins the clips of the scene's ClipHolder components
// into one list, without removing duplicates.
std::vector<std::string> clipsIn(const Scene& scene) {
    std::vector<std::string> out;
    for (ClipHolder* c : scene.findComponents<ClipHolder>(true))
        out.insert(out.end(), c->clips.begin(), c->clips.end());
    return out;
}

std::vector<std::string> gapsOf(const char* fixture) {
    Engine engine;
    Scene scene(engine, "T");
    const SceneLoadResult loaded = loadSceneFile(scene, fixtures() / fixture);
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one.
    EXPECT_TRUE(loaded.ok());
    std::vector<std::string> out;
    for (const ContractGap& g : checkContract(scene, componentTypesIn(scene), clipsIn))
        out.push_back(g.text(loaded.sceneName));
    return out;
}

TEST(Contract, ASceneWithEveryDeclaredNamePasses) {
    EXPECT_EQ(gapsOf("contract_kept.scene"), std::vector<std::string>{});
}

TEST(Contract, EveryMissingNameIsReportedUnderTheTypeThatDeclaresIt) {
    // The whole list is compared, so order counts as well as content. Watcher's names appear under
    // Watcher, although the scene itself holds no component listed as that type, as the next test
    // shows.
    EXPECT_EQ(
        gapsOf("contract_drifted.scene"),
        (std::vector<std::string>{
            "SpecialWatcher looks up the object \"Bulb\", which the scene \"Drifted\" does not "
            "have",
            "Watcher looks up the object \"GameController\", which the scene \"Drifted\" does not "
            "have",
            "Watcher looks up the object \"TempMarker(Clone)\", which the scene \"Drifted\" does "
            "not have",
            "Watcher looks up the layer \"Watchers\", which the scene \"Drifted\" does not have",
            "Watcher looks up the clip \"close\", which the scene \"Drifted\" does not have",
            "Watcher looks up the template \"TempMarker\", which the scene \"Drifted\" does not "
            "have",
        }));
}

TEST(Contract, OnlyTheTypesGivenAreChecked) {
    Engine engine;
    Scene scene(engine, "T");
    ASSERT_TRUE(loadSceneFile(scene, fixtures() / "contract_drifted.scene").ok());
    const std::vector<const TypeInfo*> present = componentTypesIn(scene);
    EXPECT_EQ(present, (std::vector<const TypeInfo*>{reflect::find("SpecialWatcher"),
                                                     reflect::find("ClipHolder")}));
    // The same scene has gaps when all its types are checked. With ClipHolder alone the result
    // must be empty.
    EXPECT_TRUE(checkContract(scene, {reflect::find("ClipHolder")}, clipsIn).empty());
}

} // namespace
} // namespace creak::test
