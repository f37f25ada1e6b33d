/*
 * Counts what a frame would draw without drawing it. Each camera's view gives a draw list, whose
 * runs of items become the draw calls and triangles in `stats_`.
 */
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace creak {

namespace {
class NullRenderer : public Renderer {
  public:
    void render(Scene& scene, glm::ivec2, const Screen& screen) override {
        // Reset before the early return, so a scene without a RenderWorld reports zeros instead of
        // the last frame's counts.
        stats_ = {};
        const RenderWorld* world = scene.findService<RenderWorld>();
        if (!world) return;
        for (const Camera* camera : camerasInOrder(*world)) {
            const auto items =
                buildDrawList(*world, makeView(*camera), screen.maxLightsPerObject());
            stats_.visibleObjects += int(items.size());
            for (std::size_t i = 0; i < items.size();) {
                // A line is a draw call of its own; other items count once per run, so a run of
                // five boxes is one call and 60 triangles.
                const std::size_t end = items[i].line ? i + 1 : runEnd(items, i);
                ++stats_.drawCalls;
                for (std::size_t k = i; k < end; ++k)
                    stats_.triangles += items[k].mesh ? int(items[k].submesh.indexCount / 3) : 0;
                i = end;
            }
        }
    }
    bool readPixels(ImageData&) override { return false; }
};
} // namespace

std::unique_ptr<Renderer> makeNullRenderer() {
    return std::make_unique<NullRenderer>();
}

} // namespace creak
