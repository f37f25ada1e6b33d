#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <glm/common.hpp>
#include <numeric>

namespace creak {

namespace {

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

} // namespace

void UiMesh::quad(const ScreenRect& r, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                  const Color& color, const std::shared_ptr<const ImageData>& texture) {
    if (r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    if (newRun_ || runs_.back().texture != texture) {
        runs_.push_back(Run{texture, vertices_.size(), 0, r});
        newRun_ = false;
    }
    Run& run = runs_.back();
    run.count += 6;
    run.bounds = {glm::min(run.bounds.min, r.min), glm::max(run.bounds.max, r.max)};
    const UiVertex topLeft{{r.min.x, r.max.y}, uvTopLeft, color};
    const UiVertex topRight{{r.max.x, r.max.y}, {uvBottomRight.x, uvTopLeft.y}, color};
    const UiVertex bottomLeft{{r.min.x, r.min.y}, {uvTopLeft.x, uvBottomRight.y}, color};
    const UiVertex bottomRight{{r.max.x, r.min.y}, uvBottomRight, color};
    vertices_.insert(vertices_.end(),
                     {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

// A run's depth is one more than that of the deepest earlier run it overlaps with
// another texture (the same as an overlapped run of its own texture): drawing by
// depth keeps every overlapping pair in order, and runs of one depth never overlap
// unless they share a texture. Within a depth, runs go by their texture's first
// appearance, and keep their order within a texture.
void UiMesh::placeRuns() {
    std::vector<const ImageData*> textures;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        Run& run = runs_[i];
        for (std::size_t j = 0; j < i; ++j) {
            const Run& below = runs_[j];
            if (below.depth + 1 > run.depth && overlap(run.bounds, below.bounds))
                run.depth =
                    std::max(run.depth, below.depth + (below.texture == run.texture ? 0 : 1));
        }
        auto known = std::find(textures.begin(), textures.end(), run.texture.get());
        run.textureRank = static_cast<int>(known - textures.begin());
        if (known == textures.end()) textures.push_back(run.texture.get());
    }
    order_.resize(runs_.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        const Run& x = runs_[a];
        const Run& y = runs_[b];
        return x.depth != y.depth ? x.depth < y.depth : x.textureRank < y.textureRank;
    });
}

void UiMesh::writeBatches(std::vector<UiBatch>& out) {
    placeRuns();
    std::size_t used = 0;
    for (std::size_t index : order_) {
        const Run& run = runs_[index];
        if (used == 0 || out[used - 1].texture != run.texture) {
            if (used == out.size()) out.emplace_back();
            out[used].texture = run.texture;
            out[used].vertices.clear();
            ++used;
        }
        auto from = vertices_.begin() + static_cast<std::ptrdiff_t>(run.first);
        out[used - 1].vertices.insert(out[used - 1].vertices.end(), from,
                                      from + static_cast<std::ptrdiff_t>(run.count));
    }
    out.resize(used);
    vertices_.clear();
    runs_.clear();
    newRun_ = true;
}

} // namespace creak
