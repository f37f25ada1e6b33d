#pragma once

#include "platform/core/Engine.h"
#include "platform/core/FrameDriver.h"

#include <memory>

namespace creak {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

// Opens the window and a GLES 3.0 context; null (with a log line) when it cannot.
// Each frame pumps the window's events into engine.input(), runs engine.frame,
// draws the scene and shows it. The engine's Screen (Screen.h) is applied before
// every frame: size, vsync, frame cap, pointer lock and visibility, quality. F3
// toggles the debug overlay.
//
// A gamepad drives the same input as the keyboard and mouse:
//   left stick            "Horizontal", "Vertical"
//   right stick           "Mouse X", "Mouse Y"
//   d-pad                 keys "up", "down", "left", "right"
//   A                     key "space" (jump)
//   B                     key "c" (crouch)
//   X                     key "e" (use, pick up)
//   Y                     key "q"
//   left / right shoulder keys "1" / "2" (pockets)
//   start                 key "escape" (pause)
//   back                  key "tab"
std::unique_ptr<FrameDriver> openWindow(Engine& engine, const WindowOptions& options);

} // namespace creak
