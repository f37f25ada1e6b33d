// Every storey, the roof, the garden and the cave can be walked to from the cellar
// once the house's doors, beams, boards and plugs are open, and so can every place
// the house enemies walk to.

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/nav/Navigation.h"
#include "platform/scene_io/SceneLoader.h"

#include <glm/gtx/string_cast.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace creak {
namespace {

// Barriers that the game opens: they stand in the way until a key, a tool or a blast
// removes them. Doors and gates are on the "Doors" layer, which navigation leaves out.
const char* const kBarriers[] = {"BalkEntreBlock", "Balk2Block",      "BrickWall",
                                 "deepWaterBlock", "BackStairBoards", "NewAreaRock"};

struct Target {
    const char* place;
    glm::vec3 point;
};

const Target kTargets[] = {
    {"floor 1, entrance hall", {12, 0, 6}},
    {"floor 2, landing", {12, 4, 8}},
    {"floor 3, landing", {11, 8, 6}},
    {"floor 3, nursery", {4, 8, 19}},
    {"attic stair, half way", {1.5f, 10, 19.5f}},
    {"floor 4, west attic", {7, 12, 14}},
    {"roof room", {13.5, 12, 8}},
    {"roof deck", {20, 12, 12}},
    {"roof slope by the ridge", {9, 17.9, 13}},
    {"garden", {-15, -0.2, 5}},
    {"garden by the outhouse", {-14, -0.2, 14}},
    {"backyard", {10, 0, 40}},
    {"entrance yard", {12, 0, -10}},
    {"cave hall", {15, -7, 37}},
    {"cave mouth", {6, -7, 30}},
};

class HouseNavigation : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine = new Engine;
        scene = new Scene(*engine, "Scene");
        const SceneLoadResult result =
            loadSceneFile(*scene, "assets/scenes/Scene.scene", {"assets/templates"});
        ASSERT_TRUE(result.ok());
        for (const auto& o : scene->objects())
            for (const char* name : kBarriers)
                if (o->name() == name) o->setActive(false);
        Navigation& nav = scene->service<Navigation>();
        nav.setCache({});
        unsigned mask = layers::kAll;
        for (const char* layer : {"Doors", "Player", "Ignore Raycast", "Water", "UI"})
            if (auto index = layers::index(layer)) mask &= ~layers::maskOf(*index);
        nav.setLayerMask(mask);
        nav.buildFromScene();
    }
    static void TearDownTestSuite() {
        delete scene;
        delete engine;
    }
    static Engine* engine;
    static Scene* scene;
};

Engine* HouseNavigation::engine = nullptr;
Scene* HouseNavigation::scene = nullptr;

TEST_F(HouseNavigation, CompletePathsLeadFromTheCellarEverywhere) {
    Navigation& nav = scene->service<Navigation>();
    ASSERT_NE(nav.mesh(), nullptr);
    const auto start = nav.samplePosition({14, -5.3f, 9}, 1.0f);
    ASSERT_TRUE(start) << "the cellar hall is not on the navigation mesh";
    for (const Target& t : kTargets) {
        SCOPED_TRACE(t.place);
        const auto end = nav.samplePosition(t.point, 1.0f);
        ASSERT_TRUE(end) << "not on the navigation mesh";
        const NavMeshPath path = nav.calculatePath(start->position, end->position);
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete)
            << "ends at "
            << (path.corners.empty() ? "nowhere" : glm::to_string(path.corners.back()));
    }
}

// The house enemies walk between their waypoints, start the day at their start spots and
// are put back on the first of them at the end of a day: all of these must be on the
// mesh and joined to the rest of the house.
struct Walker {
    const char* waypoints;
    int count;
    const char* startSpots;
};

const Walker kWalkers[] = {
    {"BobNav", 16, "BobStartPos"},
    {"BuckNav", 16, "BuckStartPos"},
    {"HexalaNav", 16, "hexalaStartPos"},
    {"GrandpaNav", 10, "granpaStartPos"},
};

TEST_F(HouseNavigation, TheEnemiesReachEveryWaypointAndStartSpot) {
    Navigation& nav = scene->service<Navigation>();
    ASSERT_NE(nav.mesh(), nullptr);
    const auto start = nav.samplePosition({14, -5.3f, 9}, 1.0f);
    ASSERT_TRUE(start);
    std::vector<std::string> names;
    for (const Walker& w : kWalkers) {
        for (int i = 1; i <= w.count; ++i)
            names.push_back(std::string(w.waypoints) + (i < 10 ? "0" : "") + std::to_string(i));
        for (int i = 1; i <= 4; ++i)
            names.push_back(std::string(w.startSpots) + std::to_string(i));
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Object* spot = scene->find(name);
        ASSERT_NE(spot, nullptr);
        const glm::vec3 at = spot->transform().position();
        const auto end = nav.samplePosition(at, 1.0f);
        ASSERT_TRUE(end) << glm::to_string(at) << " is not on the navigation mesh";
        EXPECT_LT(glm::distance(end->position, at), 0.6f) << glm::to_string(end->position);
        const NavMeshPath path = nav.calculatePath(start->position, end->position);
        EXPECT_EQ(path.status, NavMeshPathStatus::Complete)
            << "ends at "
            << (path.corners.empty() ? "nowhere" : glm::to_string(path.corners.back()));
    }
}

} // namespace
} // namespace creak
