/*
 * Loads the fixture scene with its template folder and checks the objects, components, references
 * and templates that come out against literal values. The fixture class does not load anything by
 * itself, so a test has to call load() before it looks anything up. at() then turns a slash path
 * into an object, and the tests read components from there. The expected values mirror the fixture
 * files, so a change to those files has to be matched here.
 */
#include "platform/scene_io/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "scene_io/TestComponents.h"

#include <gtest/gtest.h>

namespace creak::test {
namespace {

class SceneLoaderTest : public ::testing::Test {
  protected:
    SceneLoadResult load() {
        return loadSceneFile(scene, fixtures() / "house.scene", {fixtures() / "templates"});
    }
    // Splits at the first slash: the head names a scene object or, failing that, a template, and
    // Transform::find resolves the rest from there. "House/Floor1/Door3" looks up "House", then
    // "Floor1/Door3" below it. A bare name works too, since substr with npos as its length takes
    // the whole string.
    Object& at(const std::string& path) {
        const std::size_t slash = path.find('/');
        Object* root = scene.find(path.substr(0, slash));
        if (!root) root = scene.findTemplate(path.substr(0, slash));
        EXPECT_NE(root, nullptr) << path;
        if (slash == std::string::npos) return *root;
        Transform* t = root->transform().find(path.substr(slash + 1));
        EXPECT_NE(t, nullptr) << path;
        return t->object();
    }

    // Declared before the scene, which is built on it and has to be destroyed first.
    Engine engine;
    Scene scene{engine, "Fixture"};
};

TEST_F(SceneLoaderTest, SetsEveryKindOfFieldAndReference) {
    const SceneLoadResult result = load();
    // Lists the loader's messages before the assertion below ends the test, which would otherwise
    // show just a bare false.
    for (const SceneError& e : result.errors)
        ADD_FAILURE() << e.text();
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.sceneName, "Fixture");

    Object& controller = at("Controller");
    EXPECT_EQ(controller.tag(), "GameController");
    EXPECT_EQ(layers::name(controller.layer()), "Probes");
    EXPECT_EQ(controller.layer(), 8);
    EXPECT_EQ(controller.transform().localScale(), glm::vec3(2));
    ASSERT_EQ(controller.components().size(), 2u);
    const Probe& p = *controller.get<Probe>();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -3);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.label, "hello: world");
    EXPECT_EQ(p.uv, glm::vec2(0.5f, 1));
    EXPECT_EQ(p.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(p.plane, glm::vec4(0, 1, 0, 4));
    EXPECT_EQ(p.tint, Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(p.mood, Mood::Scared);
    // References are compared by address, so an equal-looking copy of the object would not pass.
    EXPECT_EQ(p.target.get(), &at("House/Floor1/Door3"));
    EXPECT_EQ(p.prefab.get(), scene.findTemplate("Lamp"));
    // The field is a Ref<Marker>, so this also covers a derived component filling a reference to
    // its base.
    EXPECT_EQ(p.marker.get(), at("House/Floor1/Door3/Hinge/Handle").get<SpecialMarker>());
    EXPECT_EQ(p.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.names, (std::vector<std::string>{"a", "b c", ""}));
    EXPECT_EQ(p.spots, (std::vector<glm::vec3>{{0, 0, 0}, {1, 1.5f, -2}}));
    // An assertion, because the indexing below would run past the end of a shorter list. The third
    // entry is empty and still keeps its place.
    ASSERT_EQ(p.waypoints.size(), 3u);
    EXPECT_EQ(p.waypoints[0].get(), &at("House"));
    EXPECT_EQ(p.waypoints[1].get(), &at("House/Floor1"));
    EXPECT_FALSE(p.waypoints[2]);
    ASSERT_EQ(p.markers.size(), 2u);
    EXPECT_EQ(p.markers[0].get(), at("House/Floor1/Door3").get<Marker>());
    EXPECT_EQ(p.markers[1].get(), at("Door/Hinge/Handle").get<SpecialMarker>());
    // Probe::awake() records whether target was already set, so this fails if components wake
    // before references are resolved.
    EXPECT_TRUE(p.targetSetBeforeAwake);
}

TEST_F(SceneLoaderTest, TemplateUsesCopyTheTreeWithTheirOverrides) {
    ASSERT_TRUE(load().ok());
    Object& door3 = at("House/Floor1/Door3");
    EXPECT_EQ(door3.tag(), "door");
    EXPECT_EQ(door3.get<Marker>()->id, 7);
    EXPECT_EQ(door3.transform().localPosition(), glm::vec3(1, 0, 2));
    // A quarter turn about y takes the local (1, 0, 2) to (2, 0, -1), and the height of 4 comes
    // from the parents. The tolerance absorbs rounding in the rotation.
    const glm::vec3 world = door3.transform().position();
    EXPECT_NEAR(world.x, 2, 1e-5f); // Floor1 turns +z toward +x
    EXPECT_NEAR(world.y, 4, 1e-5f);
    EXPECT_NEAR(world.z, -1, 1e-5f);

    const Probe& hinge = *at("House/Floor1/Door3/Hinge").get<Probe>();
    EXPECT_EQ(hinge.count, 9);
    EXPECT_EQ(hinge.label, "overridden");
    EXPECT_EQ(hinge.target.get(), &door3) << "\".\" is the root of the copy";
    EXPECT_EQ(hinge.marker.get(), at("House/Floor1/Door3/Hinge/Handle").get<SpecialMarker>());

    // The door is switched off, but at() looks up only "House" through the scene and walks down
    // the transforms from there.
    Object& plainDoor = at("House/Floor1/Door");
    EXPECT_FALSE(plainDoor.activeSelf());
    // This door's hinge has 1, so the count of 9 on Door3 stayed with its own copy.
    EXPECT_EQ(plainDoor.transform().find("Hinge")->object().get<Probe>()->count, 1);

    Object& lamp = at("House/Floor1/HallLamp");
    EXPECT_EQ(lamp.tag(), "light");
    EXPECT_EQ(lamp.transform().find("Bulb")->object().get<Probe>()->target.get(), &lamp);
}

TEST_F(SceneLoaderTest, TemplatesAreRegisteredForGameCode) {
    ASSERT_TRUE(load().ok());
    Object* door = scene.findTemplate("Door");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(scene.findTemplate("Lamp"), nullptr);
    Object* spark = scene.findTemplate("Spark");
    ASSERT_NE(spark, nullptr) << "imported without being used";
    EXPECT_EQ(spark->tag(), "noiseobject");
    // The tag was confirmed just above, so a null here means the template was skipped and not that
    // the tag is missing.
    EXPECT_EQ(scene.findWithTag("noiseobject"), nullptr) << "templates are never found";
    EXPECT_TRUE(door->isTemplate());
    EXPECT_EQ(door->transform().find("Hinge")->object().get<Probe>()->target.get(), door);

    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
    Object& copy = scene.instantiate(*door, {5, 0, 5}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.name(), "Door(Clone)");
    const Probe& hinge = *copy.transform().find("Hinge")->object().get<Probe>();
    // References within the copied tree move to the copy, while the waypoint below, which leads
    // out of it, keeps its target.
    EXPECT_EQ(hinge.target.get(), &copy);
    EXPECT_EQ(hinge.marker.get(),
              copy.transform().find("Hinge/Handle")->object().get<SpecialMarker>());
    ASSERT_EQ(hinge.waypoints.size(), 1u);
    EXPECT_EQ(hinge.waypoints[0].get(), scene.find("Controller")) << "a scene object stays itself";
}

TEST_F(SceneLoaderTest, ObjectsKeepTheFileOrder) {
    ASSERT_TRUE(load().ok());
    std::vector<std::string> names;
    for (const auto& o : scene.objects())
        names.push_back(o->name());
    // A parent comes right before its subtree, so both doors bring their own Hinge and Handle, and
    // Controller follows the whole House tree. Templates do not appear in this list.
    EXPECT_EQ(names,
              (std::vector<std::string>{"House", "Floor1", "Door3", "Hinge", "Handle", "Door",
                                        "Hinge", "Handle", "HallLamp", "Bulb", "Controller"}));
}

} // namespace
} // namespace creak::test
