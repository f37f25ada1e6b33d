#pragma once

#include "platform/core/Color.h"
#include "platform/core/ImageData.h"
#include "platform/core/SceneService.h"

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace creak {

class Scene;

// The on-screen user interface of one frame as textured triangles in screen pixels
// (origin bottom-left, y up), drawn in order over the 3D picture with alpha blending.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv; // 0..1 over the batch's texture, v = 0 at the texture's top row
    Color color;
};

struct UiBatch {
    std::shared_ptr<const ImageData> texture; // null: plain colour
    std::vector<UiVertex> vertices;           // three per triangle
};

// Filled by the user-interface module after late update, read by the renderer.
class UiOverlay : public SceneService {
  public:
    explicit UiOverlay(Scene&) {}
    std::vector<UiBatch> batches;
};

} // namespace creak
