/*
 * Checks how a folder of scene files becomes scenes the engine can load by name. Registering
 * reports problems between files, such as a name used twice, while faults inside a scene come out
 * in the log when that scene is loaded. The tests go through the engine as a game would: register,
 * load by name, then inspect the current scene.
 */
#include "platform/scene_io/SceneFiles.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene_io/TestComponents.h"

#include <gtest/gtest.h>

namespace creak::test {
namespace {

SceneFolders registryFolders() {
    return {fixtures() / "registry", fixtures() / "templates"};
}

TEST(SceneFiles, ScenesAreRegisteredByTheNameInTheirHeader) {
    Engine engine;
    const SceneErrors errors = registerSceneFiles(engine, registryFolders());
    // Menu2.scene claims a name that Menu.scene already has. That is one error, at the line of the
    // name, and the other scenes are registered all the same.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text(), (fixtures() / "registry" / "Menu2.scene").string() +
                                    ":2: the scene \"Menu\" is already in " +
                                    (fixtures() / "registry" / "Menu.scene").string());
    // "Broken" is in the list although it cannot be built, so registering does not depend on a
    // scene's contents being valid.
    EXPECT_EQ(engine.scenes().names(), (std::vector<std::string>{"Broken", "Empty", "Menu"}));

    ASSERT_TRUE(engine.loadScene("Menu"));
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.scene()->name(), "Menu");
    Object* lamp = engine.scene()->find("MenuLamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_NE(lamp->transform().find("Bulb"), nullptr) << "built from the template folder";
    EXPECT_TRUE(lamp->transform().find("Bulb")->object().get<Probe>()->targetSetBeforeAwake);
}

TEST(SceneFiles, ABrokenSceneIsLoggedLineByLineAndLeftEmpty) {
    Engine engine;
    registerSceneFiles(engine, registryFolders());
    // A good scene comes first, so the checks below show that the broken one really replaces it
    // and that none of its objects remain.
    ASSERT_TRUE(engine.loadScene("Menu"));
    log::setQuiet(true);
    LogCapture log;
    // Loading returns true even for a scene with errors. A caller has to look at the log or the
    // scene to notice them.
    ASSERT_TRUE(engine.loadScene("Broken"));
    log::setQuiet(false);
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.scene()->name(), "Broken");
    EXPECT_TRUE(engine.scene()->objects().empty());
    const std::string file = (fixtures() / "registry" / "Broken.scene").string();
    // One summary line and then one line for each of the two problems.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(
        log.lines()[0].find("the scene \"Broken\" was not started: " + file + " has 2 problems"),
        std::string::npos);
    EXPECT_NE(log.lines()[1].find(file + ":6: unknown component type \"Nope\""), std::string::npos);
    EXPECT_NE(log.lines()[2].find(file + ":7: unknown layer \"Attic\""), std::string::npos);
    // Running a frame on the empty scene must work and must not switch to another one.
    engine.frame(0.02f);
    EXPECT_EQ(engine.scene()->name(), "Broken");
}

TEST(SceneFiles, AMissingFolderIsReported) {
    Engine engine;
    const SceneErrors errors = registerSceneFiles(engine, {fixtures() / "no-such-folder", {}});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("cannot be read"), std::string::npos);
}

} // namespace
} // namespace creak::test
