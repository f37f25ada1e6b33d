#pragma once

#include <filesystem>

namespace creak {

// What turns the engine's frames into something a person sees: a window that
// pumps its events into the input, runs Engine::frame and presents the picture, or
// nothing at all when headless.
class FrameDriver {
  public:
    virtual ~FrameDriver() = default;
    // Runs one frame of `dt` seconds and shows it; false once the player has closed
    // the window or the game has asked to quit.
    virtual bool frame(float dt) = 0;
    // Waits for the frame-rate cap and returns the real seconds since the last frame.
    virtual float pace() = 0;
    // Writes the last frame shown as a PNG; false (with a log line) when it cannot.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
};

} // namespace creak
