#pragma once

#include "platform/core/ImageData.h"

#include <glm/vec2.hpp>
#include <memory>

namespace creak {

class Scene;
class Screen;

// What one frame cost to draw.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int programChanges = 0;  // shader switches
    int materialChanges = 0; // material state (colours, textures, blending) set again
    int textureUploads = 0;
    int meshUploads = 0;
    int visibleObjects = 0;
};

// Draws a scene's cameras, then its user-interface overlay, into the current
// target of `size` pixels.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void render(Scene& scene, glm::ivec2 size, const Screen& screen) = 0;
    const RenderStats& stats() const { return stats_; }
    // The picture last drawn, rows top to bottom; false when there is none.
    virtual bool readPixels(ImageData& out) = 0;
    // Shows frame time and counters in a corner while on.
    bool debugOverlay = false;
    float lastFrameSeconds = 0;

  protected:
    RenderStats stats_;
};

// Plans every frame as a real backend would (culling, sorting, light choice,
// instanced runs) and counts the draws without drawing: for headless runs.
std::unique_ptr<Renderer> makeNullRenderer();

} // namespace creak
