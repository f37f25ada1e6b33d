#pragma once

#include "platform/render/Renderer.h"

#include <memory>

namespace creak {

// Draws with OpenGL ES 3.0 into the context current on this thread.
std::unique_ptr<Renderer> makeGlRenderer();

} // namespace creak
