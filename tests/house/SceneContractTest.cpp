// Every name that the components in "Scene" and "Menu" declare they look up (objects,
// tags, layers, clips, templates) is in the scene that holds them. As components join
// the house, their declarations join this check.

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene_io/Contract.h"
#include "platform/scene_io/SceneLoader.h"

#include <gtest/gtest.h>
#include <string>

namespace creak {
namespace {

class SceneContract : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneContract, HoldsEveryNameItsComponentsLookUp) {
    const std::string name = GetParam();
    Engine engine;
    Scene scene(engine, name);
    ASSERT_TRUE(scene.service<AnimationSystem>().library().loadFolder("assets/clips").empty());
    ASSERT_TRUE(
        loadSceneFile(scene, "assets/scenes/" + name + ".scene", {"assets/templates"}).ok());
    const auto types = componentTypesIn(scene);
    EXPECT_GT(types.size(), 5u);
    for (const ContractGap& gap : checkContract(scene, types, clipNamesIn))
        ADD_FAILURE() << gap.text(name);
}

INSTANTIATE_TEST_SUITE_P(House, SceneContract, ::testing::Values("Scene", "Menu"));

} // namespace
} // namespace creak
