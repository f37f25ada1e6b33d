#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"

#include <gtest/gtest.h>

namespace creak {
namespace {

constexpr int kLooseLayer = 9;

Object& box(Scene& s, const std::string& name, const glm::vec3& at, const glm::vec3& size) {
    Object& o = s.create(name);
    o.transform().setPosition(at);
    o.add<BoxCollider>()->size = size;
    return o;
}

// The room of the wall fixture made of colliders: a floor, a wall along z 0 from
// x -6 eastward, and in the gap west of it things that must not block the way: a
// trigger, a loose crate and a board on a layer the scene's NavMeshSurface leaves out.
void wallRoom(Scene& s) {
    box(s, "Floor", {0, -0.15f, 0}, {20, 0.3f, 20});
    box(s, "Wall", {2, 1.25f, 0}, {16, 2.5f, 0.2f});
    box(s, "Trigger", {-8, 1, 0}, {3, 2, 3}).get<BoxCollider>()->isTrigger = true;
    box(s, "Crate", {-8, 0.5f, 0}, {3.8f, 1, 1}).add<Rigidbody>();
    box(s, "Board", {-8, 1, 0}, {4, 2, 0.2f}).setLayer(kLooseLayer);
    Object& walker = s.create("Walker");
    walker.transform().setPosition({4, 0, -5});
    walker.add<NavMeshAgent>();
}

TEST(Navigation, BuildsFromTheStaticCollidersOfTheLoadedScene) {
    Engine engine(EngineConfig{true, {}, 3});
    engine.scenes().add("WallRoom", [](Scene& s) {
        s.service<Navigation>().setCache({});
        Object& settings = s.create("Navigation");
        const TypeInfo* surface = reflect::find("NavMeshSurface");
        ASSERT_TRUE(surface);
        Component* c = settings.add(*surface);
        reflect::findField(*surface, "layerMask")
            ->set(*c, Value(int(~layers::maskOf(kLooseLayer))));
        wallRoom(s);
    });
    engine.loadScene("WallRoom");
    Scene& scene = *engine.scene();
    auto* agent = scene.find("Walker")->get<NavMeshAgent>();
    agent->setDestination({4, 0, 5});
    engine.frame(1.0f / 60);
    Navigation& nav = scene.service<Navigation>();
    EXPECT_EQ(nav.lastSource(), Navigation::Source::Built);
    ASSERT_TRUE(agent->isOnNavMesh());

    const NavMeshPath path = nav.calculatePath({4, 0, -5}, {4, 0, 5});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    float westmost = 0;
    for (const glm::vec3& c : path.corners)
        westmost = std::min(westmost, c.x);
    EXPECT_LT(westmost, -6.2f); // round the wall ...
    EXPECT_GT(westmost, -7.5f); // ... through the gap the loose things stand in
    EXPECT_FALSE(nav.samplePosition({4, 3, 0}, 0.6f)); // the wall top is no floor
    for (int i = 0; i < 60 * 15 && agent->remainingDistance() > 0; ++i)
        engine.frame(1.0f / 60);
    EXPECT_NEAR(agent->transform().position().z, 5, 0.2f);
}

} // namespace
} // namespace creak
