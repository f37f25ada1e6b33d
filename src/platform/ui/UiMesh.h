#pragma once

#include "platform/input/ScreenElement.h"
#include "platform/ui/UiDrawList.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace creak {

// Collects a frame's quads element by element, in drawing order, then writes them
// as few batches as the order allows: an element may move ahead of earlier ones
// that it does not overlap, so that elements of one texture draw together, while
// of any two elements that overlap the later is still drawn on top.
class UiMesh {
  public:
    // Quads added after this belong to a new element.
    void beginElement() { newRun_ = true; }
    // `rect` in screen pixels; `uvTopLeft` and `uvBottomRight` are the texture
    // coordinates of those corners (v = 0 at the texture's top row).
    void quad(const ScreenRect& rect, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
              const Color& color, const std::shared_ptr<const ImageData>& texture);
    // Writes the batches (reusing the vectors already in `out`) and starts afresh.
    void writeBatches(std::vector<UiBatch>& out);

  private:
    // Consecutive quads of one element and one texture.
    struct Run {
        std::shared_ptr<const ImageData> texture;
        std::size_t first = 0;
        std::size_t count = 0;
        ScreenRect bounds;
        int depth = 0;
        int textureRank = 0;
    };
    void placeRuns();

    std::vector<UiVertex> vertices_;
    std::vector<Run> runs_;
    std::vector<std::size_t> order_;
    bool newRun_ = true;
};

} // namespace creak
