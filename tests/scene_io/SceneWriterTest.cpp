/*
 * Checks the scene writer by its text: a loaded scene survives being written and read back, values
 * equal to the defaults are left out, and a reference that no path can name stops the write. The
 * round trip compares two scenes through describeScene, while the other tests compare against
 * literal text.
 */
#include "platform/scene_io/SceneWriter.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene_io/SceneLoader.h"
#include "scene_io/TestComponents.h"

#include <gtest/gtest.h>

namespace creak::test {
namespace {

TEST(SceneWriter, LoadSaveLoadGivesTheSameScene) {
    Engine engine;
    Scene first(engine, "Fixture");
    ASSERT_TRUE(loadSceneFile(first, fixtures() / "house.scene", {fixtures() / "templates"}).ok());
    std::string text;
    const SceneErrors written = writeScene(first, text);
    for (const SceneError& e : written)
        ADD_FAILURE() << e.text();

    // Only the saved text goes in here, and describeScene lists templates as well, so the text has
    // to be enough to bring them back.
    Scene second(engine, "Fixture");
    const SceneLoadResult again = loadSceneText(second, text, "saved.scene");
    for (const SceneError& e : again.errors)
        ADD_FAILURE() << e.text() << "\n" << text;
    EXPECT_EQ(again.sceneName, "Fixture");
    EXPECT_EQ(describeScene(second), describeScene(first));

    std::string textAgain;
    // Comparing the text as well catches differences that describeScene rounds away or does not
    // list.
    EXPECT_TRUE(writeScene(second, textAgain).empty());
    EXPECT_EQ(textAgain, text);
}

TEST(SceneWriter, WritesOnlyWhatDiffersFromANewComponent) {
    Engine engine;
    Scene scene(engine, "Small");
    Object& a = scene.create("A");
    a.add<Probe>()->count = 4;
    a.add<Marker>();
    std::string text;
    ASSERT_TRUE(writeScene(scene, text).empty());
    // Of the Probe's fields just count differs from a new one, and A's tag, layer and pose are
    // left out too. The untouched Marker shrinks to its bare name.
    EXPECT_EQ(text, "format: 1\n"
                    "scene: Small\n"
                    "objects:\n"
                    "  - name: A\n"
                    "    components:\n"
                    "      - Probe:\n"
                    "          count: 4\n"
                    "      - Marker\n");
}

TEST(SceneWriter, RefusesReferencesNoPathCanName) {
    Engine engine;
    Scene scene(engine, "Twins");
    Object& house = scene.create("House");
    scene.create("Door", &house.transform());
    Object& second = scene.create("Door", &house.transform());
    // Both doors have the path "House/Door", so text could not say which one is meant.
    scene.create("Controller").add<Probe>()->target = second;
    // Filled beforehand so that the last check can tell an output left alone from one that was
    // cleared.
    std::string text = "untouched";
    const SceneErrors errors = writeScene(scene, text);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0].message,
        "Probe.target points at \"Door\", whose path is ambiguous: 2 siblings are named \"Door\"");
    EXPECT_EQ(text, "untouched");
}

} // namespace
} // namespace creak::test
