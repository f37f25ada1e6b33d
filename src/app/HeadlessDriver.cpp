/*
 * Runs the engine without a window, reporting after each frame whether to go on. The time step is
 * a fixed 1/60 s, whether or not pace() sleeps.
 */
#include "app/HeadlessDriver.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <thread>

namespace creak {

bool HeadlessDriver::frame(float dt) {
    engine_.frame(dt);
    return !engine_.quitRequested();
}

float HeadlessDriver::pace() {
    constexpr float kFrame = 1.0f / 60.0f;
    if (realTime_) {
        // Deadlines advance from the previous deadline, so time lost in one frame shortens later
        // sleeps.
        next_ += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next_);
    }
    return kFrame;
}

bool HeadlessDriver::saveScreenshot(const std::filesystem::path& file) {
    log::error("cannot write " + file.string() + ": nothing is drawn without a window");
    return false;
}

} // namespace creak
