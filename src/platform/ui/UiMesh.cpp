#include "platform/ui/UiMesh.h"

namespace creak {

UiBatch& UiMesh::batchFor(const std::shared_ptr<const ImageData>& texture) {
    if (used_ > 0 && batches_[used_ - 1].texture == texture) return batches_[used_ - 1];
    if (used_ == batches_.size()) batches_.emplace_back();
    UiBatch& batch = batches_[used_++];
    batch.texture = texture;
    batch.vertices.clear();
    return batch;
}

void UiMesh::quad(const ScreenRect& r, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                  const Color& color, const std::shared_ptr<const ImageData>& texture) {
    if (r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    std::vector<UiVertex>& v = batchFor(texture).vertices;
    const UiVertex topLeft{{r.min.x, r.max.y}, uvTopLeft, color};
    const UiVertex topRight{{r.max.x, r.max.y}, {uvBottomRight.x, uvTopLeft.y}, color};
    const UiVertex bottomLeft{{r.min.x, r.min.y}, {uvTopLeft.x, uvBottomRight.y}, color};
    const UiVertex bottomRight{{r.max.x, r.min.y}, uvBottomRight, color};
    v.insert(v.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

} // namespace creak
