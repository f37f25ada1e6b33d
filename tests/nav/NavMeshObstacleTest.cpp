/*
 * Checks how box obstacles cut the walkable area while the game runs, using a fixture of two rooms
 * joined by two doorways. The tests change an obstacle, run at least one frame so that the
 * navigation update can apply it, and then query the mesh; a query before that frame would still
 * see the old state. Path length tells which doorway was used: about 8 m straight through the near
 * one, more than 20 m by way of the far one.
 */
#include "nav/NavFixtures.h"
#include "nav/NavScene.h"
#include "platform/core/MathUtil.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace creak {
namespace {

using navtest::NavScene;

// Through the west doorway (x -5) and back out: a short walk; through the east
// one (x 5): a long one.
const glm::vec3 kSouthWest{-5, 0, -4}, kNorthWest{-5, 0, 4};
// The obstacles of this size are placed at y 1.45, half the height, so that they stand on the
// floor at y 0.
const glm::vec3 kDoorSize{1.2f, 2.9f, 0.2f};

TEST(NavMeshObstacle, CarvingBlocksTheDoorwayUntilSwitchedOff) {
    NavScene world(navtest::twoDoorways());
    NavMeshObstacle& west = world.obstacle({-5, 1.45f, 0}, kDoorSize);
    NavMeshObstacle& east = world.obstacle({5, 1.45f, 0}, kDoorSize);
    struct Case {
        bool westCarves, eastCarves;
        NavMeshPathStatus status;
        float minLength, maxLength;
    };
    // Straight through the west doorway is 8 m, from z -4 to z 4. By way of the east one it is
    // about twice the 10.8 m from (-5, -4) to (5, 0), so 21.5 m. With both closed only the status
    // matters, and the length bounds are left wide.
    const Case cases[] = {
        {false, false, NavMeshPathStatus::Complete, 8, 8.5f},
        {true, false, NavMeshPathStatus::Complete, 20, 24},
        {true, true, NavMeshPathStatus::Partial, 0, 100},
        {false, true, NavMeshPathStatus::Complete, 8, 8.5f},
        {false, false, NavMeshPathStatus::Complete, 8, 8.5f},
    };
    // One scene goes through the rows in order, so a row also tests the change from the one
    // before. The last two reopen first the west doorway and then the east one.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.westCarves << c.eastCarves);
        west.carving = c.westCarves;
        east.carving = c.eastCarves;
        world.run(NavScene::kFrame); // takes effect in the frame's navigation update
        EXPECT_EQ(west.isCarving(), c.westCarves);
        const NavMeshPath path = world.nav().calculatePath(kSouthWest, kNorthWest);
        EXPECT_EQ(path.status, c.status);
        EXPECT_GE(path.length(), c.minLength);
        EXPECT_LE(path.length(), c.maxLength);
    }
}

TEST(NavMeshObstacle, WalkingAgentReplansRoundANewlyCarvedDoorway) {
    NavScene world(navtest::twoDoorways());
    NavMeshObstacle& west = world.obstacle({-5, 1.45f, 0}, kDoorSize);
    NavMeshAgent& agent = world.agent(kSouthWest + glm::vec3(0, 0, -4));
    agent.setDestination(kNorthWest);
    // Lets the agent set off towards the west doorway, 8 m ahead of its start, before that doorway
    // closes.
    world.run(0.3f);
    west.carving = true;
    float crossedAt = 0;
    float z = agent.transform().position().z;
    ASSERT_TRUE(world.runUntil(
        [&] {
            const glm::vec3 p = agent.transform().position();
            // z still holds the previous frame's value, so a step from -0.02 to 0.01 is the
            // crossing and p.x tells which doorway it went through.
            if (z < 0 && p.z >= 0) crossedAt = p.x;
            z = p.z;
            return !agent.pathPending() && agent.remainingDistance() == 0;
        },
        20));
    EXPECT_NEAR(crossedAt, 5, 0.3f); // through the east doorway
    EXPECT_LT(glm::distance(agent.transform().position(), kNorthWest), 0.2f);
}

TEST(NavMeshObstacle, CarvingFollowsItsObjectAndEndsWithIt) {
    NavScene world(navtest::twoDoorways());
    NavMeshObstacle& door = world.obstacle({-5, 1.45f, 0}, kDoorSize);
    door.carving = true;
    world.run(NavScene::kFrame);
    // Asks for a new path on each call, so it reflects the mesh as the last frame left it.
    auto westLength = [&] { return world.nav().calculatePath(kSouthWest, kNorthWest).length(); };
    EXPECT_GT(westLength(), 20);
    // Moved to the east doorway: the west one opens, the east one closes.
    door.transform().setPosition({5, 1.45f, 0});
    world.run(NavScene::kFrame);
    EXPECT_LT(westLength(), 8.5f);
    // The mirrored walk: from the east doorway the detour now leads through the west one and is
    // just as long.
    EXPECT_GT(world.nav().calculatePath({5, 0, -4}, {5, 0, 4}).length(), 20);
    // Disabled, then destroyed: nothing carved is left behind.
    door.transform().setPosition({-5, 1.45f, 0});
    // Carves the west doorway again first, so that disabling has something to undo.
    world.run(NavScene::kFrame);
    door.setEnabled(false);
    world.run(NavScene::kFrame);
    EXPECT_LT(westLength(), 8.5f);
    // The carving flag was left on while the component was disabled, so enabling it is enough to
    // carve again.
    door.setEnabled(true);
    world.run(NavScene::kFrame);
    EXPECT_GT(westLength(), 20);
    world.scene().destroy(door.object());
    world.run(2 * NavScene::kFrame);
    EXPECT_LT(westLength(), 8.5f);
}

TEST(NavMeshObstacle, TurnsWithItsObject) {
    // A 6 m board lying along its local x in the middle of the south room: with a yaw
    // its long side turns as the world frame turns (+x toward -z for a positive yaw).
    struct Case {
        float yaw;
        glm::vec3 carved, free;
    };
    const glm::vec3 c{0, 0, -5};
    // The carved points lie about 2.5 m from the centre along the board, whose half length is 3 m;
    // at 45 degrees that is 1.8 m on both axes. Only this case shows the sense of the turn,
    // because at 0 and 90 degrees a board turned the other way covers the same ground. Its free
    // point is where the wrong sense would put the board.
    for (const Case& k : {Case{0, c + glm::vec3(2.5f, 0, 0), c + glm::vec3(0, 0, 2.5f)},
                          Case{90, c + glm::vec3(0, 0, -2.5f), c + glm::vec3(2.5f, 0, 0)},
                          Case{45, c + glm::vec3(1.8f, 0, -1.8f), c + glm::vec3(1.8f, 0, 1.8f)}}) {
        SCOPED_TRACE(k.yaw);
        NavScene world(navtest::twoDoorways());
        NavMeshObstacle& board = world.obstacle(c + glm::vec3(0, 0.5f, 0), {6, 1, 0.2f});
        board.transform().setRotation(eulerToQuat({0, k.yaw, 0}));
        board.carving = true;
        world.run(NavScene::kFrame);
        // Half the board's thickness is only 0.1 m, so a distance above 0.3 shows that clearance
        // for the agent is cut out round the box as well.
        EXPECT_GT(world.nav().samplePosition(k.carved, 2)->distance, 0.3f);
        EXPECT_LT(world.nav().samplePosition(k.free, 2)->distance, 0.1f);
    }
}

TEST(NavMeshObstacle, BoxOffTheMeshCarvesNothing) {
    NavScene world(navtest::twoDoorways());
    NavMeshObstacle& far = world.obstacle({100, 0, 100}, {2, 2, 2});
    far.carving = true;
    world.run(3 * NavScene::kFrame);
    // The carving flag is only the request; isCarving tells whether the box really cuts the mesh,
    // which this one does not reach.
    EXPECT_FALSE(far.isCarving());
    EXPECT_EQ(world.nav().calculatePath(kSouthWest, kNorthWest).status,
              NavMeshPathStatus::Complete);
}

} // namespace
} // namespace creak
