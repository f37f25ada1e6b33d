#pragma once

#include "platform/core/Engine.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace creak::test {

// A real window on SDL's offscreen driver (software GLES, no display) unless the
// environment chose a video driver already.
struct WindowFixture : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = openWindow(engine, {});
        ASSERT_NE(window, nullptr);
    }
    // A screenshot file of this test's own, so that tests can run side by side;
    // left behind to be looked at.
    static std::filesystem::path shotFile() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("creak_") + info->test_suite_name() + "_" + info->name() + ".png";
        std::replace(name.begin(), name.end(), '/', '_');
        return std::filesystem::temp_directory_path() / name;
    }

    Engine engine;
    std::unique_ptr<FrameDriver> window;
};

} // namespace creak::test
