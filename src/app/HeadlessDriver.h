#pragma once

#include "platform/core/FrameDriver.h"

#include <chrono>

namespace creak {

class Engine;

// Frames with nothing shown: the engine runs, no window, no sound device. When
// `realTime` is set, pace() holds the game to 60 frames a second of wall-clock time.
class HeadlessDriver : public FrameDriver {
  public:
    HeadlessDriver(Engine& engine, bool realTime) : engine_(engine), realTime_(realTime) {}
    bool frame(float dt) override;
    float pace() override;
    bool saveScreenshot(const std::filesystem::path& file) override;

  private:
    Engine& engine_;
    bool realTime_;
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

} // namespace creak
