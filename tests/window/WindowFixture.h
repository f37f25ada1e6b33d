#pragma once

#include "platform/core/Engine.h"
#include "platform/window/Window.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace creak::test {

// A real window on SDL's offscreen driver (software GLES, no display) unless the
// environment chose a video driver already.
struct WindowFixture : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = openWindow(engine, {});
        ASSERT_NE(window, nullptr);
    }
    Engine engine;
    std::unique_ptr<FrameDriver> window;
};

} // namespace creak::test
