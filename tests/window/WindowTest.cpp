#include "WindowFixture.h"

namespace creak::test {
namespace {

TEST_F(WindowFixture, RunsFramesAndReportsItsSize) {
    EXPECT_TRUE(window->frame(1 / 60.0f));
    EXPECT_EQ(engine.input().screenSize(), glm::ivec2(1280, 720));
}

} // namespace
} // namespace creak::test
