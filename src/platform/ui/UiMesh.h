#pragma once

#include "platform/input/ScreenElement.h"
#include "platform/ui/UiDrawList.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace creak {

// Writes quads into a frame's batch list, starting a new batch only when the
// texture changes, and reusing the vectors of the previous frame.
class UiMesh {
  public:
    explicit UiMesh(std::vector<UiBatch>& batches) : batches_(batches) {}
    UiMesh(const UiMesh&) = delete;
    UiMesh& operator=(const UiMesh&) = delete;
    ~UiMesh() { batches_.resize(used_); }

    // `rect` in screen pixels; `uvTopLeft` and `uvBottomRight` are the texture
    // coordinates of those corners (v = 0 at the texture's top row).
    void quad(const ScreenRect& rect, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
              const Color& color, const std::shared_ptr<const ImageData>& texture);

  private:
    UiBatch& batchFor(const std::shared_ptr<const ImageData>& texture);

    std::vector<UiBatch>& batches_;
    std::size_t used_ = 0;
};

} // namespace creak
