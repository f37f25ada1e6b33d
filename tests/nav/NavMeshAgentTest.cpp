/*
 * Walks navigation agents through the fixture rooms and checks where they end up, how they get
 * there and what they report meanwhile. A test builds its own NavScene, sends an agent off and
 * steps the scene for a fixed time or until a condition holds. The condition callbacks run frame
 * by frame, so they also record extremes along the way that the final position could not show.
 * Setting a destination only queues a search, so a test has to step the scene before it can read
 * the new path.
 */
#include "nav/NavFixtures.h"
#include "nav/NavScene.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/reflect/Registry.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace creak {
namespace {

using navtest::NavScene;

// Leaves height out, so a small offset between the agent and the floor does not count. It cannot
// tell two storeys apart.
float flatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// A pending search comes first, since the other values do not yet describe the new destination.
// The last part accepts both ways of being done: the path is dropped, or it is still held but the
// agent stands still. An agent halted midway is not settled, because its remaining distance is
// still above the stopping distance.
bool settled(const NavMeshAgent& a) {
    return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance &&
           (!a.hasPath() || glm::length(a.velocity()) == 0);
}

TEST(NavMeshAgent, WalksRoundTheWallAndStopsWithinItsStoppingDistance) {
    for (float stopping : {0.0f, 2.0f}) {
        SCOPED_TRACE(stopping);
        NavScene world(navtest::roomWithWall());
        NavMeshAgent& agent = world.agent({4, 0, -5});
        agent.speed = 4.3f;
        agent.stoppingDistance = stopping;
        const glm::vec3 goal{4, 0, 5};
        agent.setDestination(goal);
        float westmost = 0;
        ASSERT_TRUE(world.runUntil(
            [&] {
                // Tracked on the way, because start and goal both have x 4 and the end position
                // says nothing about the route. The wall ends at x -6, so a way round it must pass
                // further west than that.
                westmost = std::min(westmost, agent.transform().position().x);
                return settled(agent) && glm::length(agent.velocity()) == 0;
            },
            20));
        const glm::vec3 end = agent.transform().position();
        EXPECT_LT(westmost, -6.2f); // it went round, not through
        EXPECT_LE(flatDistance(end, goal), stopping + NavMeshAgent::kArrivalTolerance);
        // With a stopping distance of 2 the agent must end more than 1.7 m from the goal. With 0
        // the bound is -0.3 and always holds, so there only the upper limit counts.
        EXPECT_GT(flatDistance(end, goal), stopping - 0.3f); // braked in time, no overshoot
        EXPECT_NEAR(end.y, 0, 0.1f);
        EXPECT_FALSE(agent.hasPath());
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
        // Sent to the same point every frame, as the enemies do, it stays put.
        world.run(1, [&] { agent.setDestination(goal); });
        EXPECT_EQ(agent.transform().position(), end);
        EXPECT_TRUE(settled(agent));
    }
}

TEST(NavMeshAgent, RemainingDistanceShrinksOnAStraightPath) {
    NavScene world(navtest::roomWithWall());
    NavMeshAgent& agent = world.agent({-8, 0, 5});
    agent.setDestination({8, 0, 5});
    EXPECT_TRUE(agent.pathPending()); // searched in the frame's navigation update
    // One frame is enough for the queued search to run and deliver the path.
    world.run(NavScene::kFrame);
    ASSERT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.remainingDistance(), 16, 0.2f);
    // The path to draw: from the agent to the destination.
    const std::vector<glm::vec3> corners = agent.pathCorners();
    ASSERT_GE(corners.size(), 2u);
    EXPECT_LT(glm::distance(corners.front(), agent.transform().position()), 0.1f);
    EXPECT_LT(flatDistance(corners.back(), {8, 0, 5}), 0.1f);
    float last = agent.remainingDistance();
    int frames = 0;
    world.runUntil(
        [&] {
            // Starts from the distance read before the loop, so the first frame is compared too.
            // The 1e-4 leaves room for float rounding only.
            EXPECT_LE(agent.remainingDistance(), last + 1e-4f) << "frame " << frames;
            last = agent.remainingDistance();
            ++frames;
            return last <= NavMeshAgent::kArrivalTolerance;
        },
        10);
    EXPECT_LE(last, NavMeshAgent::kArrivalTolerance);
    EXPECT_TRUE(agent.pathCorners().empty()); // nothing left to draw
    EXPECT_GT(frames, 200);                   // 16 m at 3.5 m/s: a steady walk, not a jump
    // Facing the way it walked (east, yaw 90 degrees).
    EXPECT_NEAR(agent.transform().forward().x, 1, 0.05f);
}

TEST(NavMeshAgent, UnreachableDestinationGivesAPartialPathEndingAtTheNearestPoint) {
    NavScene world(navtest::roomWithIsland());
    NavMeshAgent& agent = world.agent({-5, 0, -5});
    agent.speed = 5;
    agent.setDestination({18, 0, 0});
    world.run(0.1f);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Partial);
    ASSERT_TRUE(
        world.runUntil([&] { return settled(agent) && glm::length(agent.velocity()) == 0; }, 20));
    const glm::vec3 end = agent.transform().position();
    // The floor ends at x 10 and the island starts at 16, so the agent stops a little inside the
    // east edge. Starting south of the wall and ending near z 0.5, on its north side, it has to
    // walk round the west end first.
    EXPECT_NEAR(end.x, 9.6f, 0.3f);
    EXPECT_NEAR(end.z, 0.5f, 0.7f);
    // The status outlives the walk, so a caller can still tell that the agent stopped short of its
    // destination.
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Partial);
}

TEST(NavMeshAgent, LastDestinationSetWins) {
    NavScene world(navtest::roomWithWall());
    NavMeshAgent& agent = world.agent({-8, 0, 5});
    agent.setDestination({8, 0, 5});
    agent.setDestination({-8, 0, 8}); // changed before the first was searched
    world.run(0.5f);
    agent.setDestination({8, 0, 8}); // and again on the way
    ASSERT_TRUE(world.runUntil([&] { return settled(agent); }, 10));
    EXPECT_LT(flatDistance(agent.transform().position(), {8, 0, 8}), 0.2f);
}

TEST(NavMeshAgent, WalksUpTheRampToTheOtherStorey) {
    NavScene world(navtest::twoStoreys());
    NavMeshAgent& agent = world.agent({10, 0, -18});
    agent.speed = 6;
    agent.setDestination({10, 4, 18});
    float lowest = 0, highest = 0;
    ASSERT_TRUE(world.runUntil(
        [&] {
            const glm::vec3 p = agent.transform().position();
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
            return settled(agent);
        },
        30));
    // Measured in full 3D: a stop at (10, 0, 18), right below the goal, would have a flat distance
    // of 0 but is 4 m off.
    EXPECT_NEAR(glm::distance(agent.transform().position(), {10, 4, 18}), 0, 0.2f);
    // The height must stay within the two floors, 0 and 4, give or take a little, so the agent
    // neither sinks through a floor nor floats above the ramp's end.
    EXPECT_GT(lowest, -0.1f);
    EXPECT_LT(highest, 4.15f);
}

TEST(NavMeshAgent, DestinationOffTheMeshIsRefused) {
    NavScene world(navtest::roomWithWall());
    NavMeshAgent& agent = world.agent({-5, 0, -5});
    agent.setDestination({40, 0, 40});
    world.run(0.2f);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    // Invalid, not Partial: there is no mesh near this point, while the island's destination lies
    // on mesh that merely cannot be reached. A refused search must not stay pending either, or
    // whoever waits on pathPending would wait for good.
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Invalid);
    EXPECT_NEAR(flatDistance(agent.transform().position(), {-5, 0, -5}), 0, 0.01f);
}

TEST(NavMeshAgent, DisabledAgentStaysWhereItIs) {
    NavScene world(navtest::roomWithWall());
    NavMeshAgent& agent = world.agent({-8, 0, 5});
    agent.setDestination({8, 0, 5});
    world.run(1);
    const glm::vec3 halted = agent.transform().position();
    // Makes sure the agent had set off from x -8; otherwise standing still after the disable would
    // prove nothing.
    ASSERT_GT(halted.x, -7.5f);
    agent.setEnabled(false);
    world.run(1);
    EXPECT_EQ(agent.transform().position(), halted);
    EXPECT_EQ(agent.velocity(), glm::vec3(0));
    EXPECT_FALSE(agent.hasPath());
    // Enabled again it starts from there and goes where it is sent.
    agent.setEnabled(true);
    // Disabling dropped the path, so the destination is given again here.
    agent.setDestination({8, 0, 5});
    ASSERT_TRUE(world.runUntil([&] { return settled(agent); }, 10));
    EXPECT_NEAR(flatDistance(agent.transform().position(), {8, 0, 5}), 0, 0.2f);
}

TEST(NavMeshAgent, StoppedOrSpeedlessAgentBrakesKeepsItsDestinationAndResumes) {
    // Enemies hold still both ways: stopped, or with speed 0 at a door.
    const std::function<void(NavMeshAgent&, bool)> holds[] = {
        [](NavMeshAgent& a, bool hold) { a.isStopped = hold; },
        [](NavMeshAgent& a, bool hold) { a.speed = hold ? 0 : 3.5f; },
    };
    // Both ways of holding must behave alike, and each gets a fresh scene so that nothing carries
    // over from the other.
    for (const auto& hold : holds) {
        NavScene world(navtest::roomWithWall());
        NavMeshAgent& agent = world.agent({-8, 0, 5});
        agent.setDestination({8, 0, 5});
        world.run(1);
        hold(agent, true);
        // This second is for braking. The position is read only after it, so the exact comparison
        // below sees an agent at rest.
        world.run(1);
        EXPECT_EQ(agent.velocity(), glm::vec3(0));
        const glm::vec3 held = agent.transform().position();
        world.run(0.5f);
        EXPECT_EQ(agent.transform().position(), held);
        EXPECT_TRUE(agent.hasPath());
        EXPECT_FALSE(settled(agent)); // not there yet
        // Sent elsewhere while held, it finds the way but does not set off.
        agent.setDestination({8, 0, 8});
        world.run(0.2f);
        // The search goes on while the agent is held; only the movement waits.
        EXPECT_FALSE(agent.pathPending());
        EXPECT_TRUE(agent.hasPath());
        EXPECT_EQ(agent.transform().position(), held);
        hold(agent, false);
        ASSERT_TRUE(world.runUntil([&] { return settled(agent); }, 10));
        EXPECT_NEAR(flatDistance(agent.transform().position(), {8, 0, 8}), 0, 0.2f);
    }
}

TEST(NavMeshAgent, AgentOffTheMeshWaitsAndSaysSo) {
    NavScene world(navtest::roomWithWall());
    LogCapture log;
    log::setQuiet(true);
    NavMeshAgent& agent = world.agent({40, 0, 40}, "Lost");
    agent.setDestination({0, 0, -5});
    world.run(0.5f);
    log::setQuiet(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    // Half a second covers many frames, yet the agent reports itself once, by its object's name,
    // and not in every frame.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("\"Lost\""));
    // Put back on the floor by the game, it walks.
    agent.transform().setPosition({0, 0, -8});
    // No destination is set again here: the one given while the agent was off the mesh still
    // counts once it stands on the floor.
    ASSERT_TRUE(world.runUntil([&] { return settled(agent); }, 5));
    EXPECT_NEAR(flatDistance(agent.transform().position(), {0, 0, -5}), 0, 0.2f);
}

TEST(NavMeshAgent, WarpMovesAtOnceAndForgetsThePath) {
    NavScene world(navtest::roomWithWall());
    NavMeshAgent& agent = world.agent({-8, 0, 5});
    agent.setDestination({8, 0, 5});
    world.run(0.5f);
    ASSERT_TRUE(agent.warp({3, 0.5f, -6}));
    // Asked for at y 0.5, the agent lands at y 0: warp puts it on the mesh surface, not at the raw
    // point.
    EXPECT_NEAR(glm::distance(agent.transform().position(), {3, 0, -6}), 0, 0.1f);
    EXPECT_FALSE(agent.hasPath());
    world.run(0.5f);
    // Half a second later it is still there, so the old destination at (8, 0, 5) no longer pulls
    // it.
    EXPECT_NEAR(glm::distance(agent.transform().position(), {3, 0, -6}), 0, 0.1f);
    // Nowhere near the mesh: refused, the agent stays.
    EXPECT_FALSE(agent.warp({40, 0, 40}));
    EXPECT_NEAR(glm::distance(agent.transform().position(), {3, 0, -6}), 0, 0.1f);
}

TEST(NavMeshAgent, FollowsItsObjectWhenTheGameMovesIt) {
    NavScene world(navtest::roomWithWall());
    NavMeshAgent& agent = world.agent({-8, 0, 5});
    world.run(0.2f);
    agent.transform().setPosition({5, 0, -5});
    world.run(0.2f);
    // No destination is set yet, so the agent has to take over the new position rather than pull
    // its object back to (-8, 0, 5).
    EXPECT_NEAR(flatDistance(agent.transform().position(), {5, 0, -5}), 0, 0.05f);
    // Turned by the game every frame on the way: still a walk, not a string of jumps.
    agent.setDestination({5, 0, -8});
    int frames = 0;
    ASSERT_TRUE(world.runUntil(
        [&] {
            ++frames;
            // Writes to the agent's transform in every frame but leaves the position alone. That
            // must not count as being moved by the game, which would disturb the walk.
            agent.transform().setRotation(eulerToQuat({0, float(frames), 0}));
            return settled(agent);
        },
        5));
    EXPECT_NEAR(flatDistance(agent.transform().position(), {5, 0, -8}), 0, 0.2f);
    EXPECT_LT(frames, 150); // 3 m at 3.5 m/s, speeding up and braking
}

TEST(NavMeshAgent, AgentsPassingHeadOnKeepApart) {
    NavScene world(navtest::roomWithWall());
    NavMeshAgent& a = world.agent({-8, 0, 5}, "A");
    NavMeshAgent& b = world.agent({8, 0, 5}, "B");
    a.setDestination({8, 0, 5});
    b.setDestination({-8, 0, 5});
    float closest = 100;
    // Runs for a fixed time instead of until settled, so both get to finish: 16 m at 3.5 m/s takes
    // about 4.6 s, which leaves some 3 s for giving way.
    world.run(8, [&] {
        closest =
            std::min(closest, flatDistance(a.transform().position(), b.transform().position()));
    });
    const float radius = world.nav().settings().agentRadius;
    // Two agents just touching are two radii apart, so 1.5 allows a slight overlap while passing
    // but not walking through each other.
    EXPECT_GT(closest, 1.5f * radius);
    EXPECT_NEAR(flatDistance(a.transform().position(), {8, 0, 5}), 0, 0.3f);
    EXPECT_NEAR(flatDistance(b.transform().position(), {-8, 0, 5}), 0, 0.3f);
}

TEST(NavMeshAgent, IsDrivenByNameThroughReflection) {
    NavScene world(navtest::roomWithWall());
    NavMeshAgent& agent = world.agent({-8, 0, 5});
    const TypeInfo* type = reflect::find("NavMeshAgent");
    ASSERT_TRUE(type);
    for (const char* name :
         {"speed", "acceleration", "angularSpeed", "stoppingDistance", "destination", "isStopped",
          "enabled", "velocity", "pathPending", "remainingDistance", "hasPath", "pathStatus"})
        EXPECT_TRUE(reflect::findField(*type, name)) << name;
    // Writing the field must act like setDestination and queue a search, not just store a point;
    // the pending flag right after shows it.
    ASSERT_TRUE(reflect::findField(*type, "destination")->set(agent, Value(glm::vec3(8, 0, 5))));
    EXPECT_TRUE(agent.pathPending());
    // hasPath is a result of the search, so it can be read by name but a write is refused.
    EXPECT_FALSE(reflect::findField(*type, "hasPath")->set(agent, Value(true)));
    world.run(0.5f);
    const Value remaining = reflect::findField(*type, "remainingDistance")->get(agent);
    ASSERT_TRUE(remaining.as<float>());
    EXPECT_NEAR(*remaining.as<float>(), agent.remainingDistance(), 1e-6f);
    EXPECT_TRUE(reflect::callOperation(agent, "warp", {Value(glm::vec3(0, 0, -5))}));
    EXPECT_NEAR(flatDistance(agent.transform().position(), {0, 0, -5}), 0, 0.1f);
}

} // namespace
} // namespace creak
