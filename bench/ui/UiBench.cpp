// Cost of the user interface per frame on a game-like screen: building the draw
// batches, hit testing a pointer, and a whole frame with two touches dragging.
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace creak {
namespace {

// A screen of `panels` panels, each an icon row of four sprites, a bar and a caption.
struct Screen {
    // Declared before the scene pointer, which is borrowed from it and set once the scene has been
    // loaded.
    Engine engine;
    Scene* scene = nullptr;

    explicit Screen(int panels) {
        engine.loadScene("Empty");
        scene = engine.scene();
        Object& root = scene->create("Canvas");
        root.add<Canvas>();
        // Four separate images shared by the panels, so the icon in a given column uses the same
        // image on every panel.
        std::shared_ptr<ImageData> sprites[4];
        for (auto& s : sprites) {
            s = std::make_shared<ImageData>();
            s->width = s->height = 4;
            // 4 by 4 pixels with four values each make 64.
            s->pixels.assign(64, 200);
        }
        // The grid has eight columns with steps of 160 by 90: panel 10 goes to (320, 90). Eight
        // panels fill one row, and 64 fill eight rows, an area of 1280 by 720.
        for (int p = 0; p < panels; ++p) {
            Object& panel =
                place("Panel", root,
                      {static_cast<float>(p % 8) * 160, static_cast<float>(p / 8) * 90}, {150, 80});
            panel.add<Image>()->color = Color(0, 0, 0, 0.5f);
            // The icons start at x 4, 40, 76 and 112, and the last ends at 144, inside the panel's
            // width of 150.
            for (int i = 0; i < 4; ++i)
                place("Icon", panel, {static_cast<float>(i) * 36 + 4, 40}, {32, 32})
                    .add<Image>()
                    ->setSprite(sprites[i % 4]);
            place("Bar", panel, {4, 30}, {140, 6}).add<Image>()->fillAmount = 0.7f;
            Text* t = place("Caption", panel, {4, 4}, {140, 24}).add<Text>();
            // The number makes each caption a different text.
            t->text = "Kitchen key " + std::to_string(p);
            t->fontSize = 16;
        }
        engine.frame(1.0f / 60); // bakes the font and lays out the texts once
    }

    // With both anchors and the pivot at (0, 0), `min` is the offset from the parent's corner and
    // sizeDelta is the element's whole size.
    Object& place(const char* name, Object& parent, glm::vec2 min, glm::vec2 size) {
        Object& o = scene->create(name, &parent.transform());
        auto* rt = o.add<RectTransform>();
        rt->setAnchors({0, 0}, {0, 0});
        rt->pivot = {0, 0};
        rt->anchoredPosition = min;
        rt->sizeDelta = size;
        return o;
    }
};

// Reads the batches left by the last update, so it must run after the timed loop. A quad is two
// triangles of three vertices: a batch of 12 vertices counts as 2 quads.
void countOverlay(benchmark::State& state, Scene& scene) {
    std::size_t quads = 0;
    const auto& batches = scene.service<UiOverlay>().batches;
    for (const UiBatch& b : batches)
        quads += b.vertices.size() / 6;
    state.counters["batches"] = static_cast<double>(batches.size());
    state.counters["quads"] = static_cast<double>(quads);
}

void BM_BuildBatches(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    UiSystem& ui = screen.scene->service<UiSystem>();
    // Calls this one step directly, so the rest of the engine's frame stays out of the time.
    for (auto _ : state)
        ui.afterLateUpdate();
    countOverlay(state, *screen.scene);
}
BENCHMARK(BM_BuildBatches)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    UiSystem& ui = screen.scene->service<UiSystem>();
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.pointerTarget({x, 300}));
        // The pointer moves right by 7 per iteration and returns to 0 after 1274, the first step
        // above 1270. The result averages over many positions instead of repeating one.
        x = x > 1270 ? 0 : x + 7;
    }
}
BENCHMARK(BM_HitTest)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTwoDraggingTouches(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    Input& input = screen.engine.input();
    // Both touches begin before the loop and are not ended in it, so every timed frame handles two
    // held touches.
    input.touchBegin(0, {100, 100});
    input.touchBegin(1, {900, 300});
    float t = 0;
    for (auto _ : state) {
        t += 1;
        // Touch 0 runs over x 100 to 149 and touch 1 over y 300 to 339, each then jumping back to
        // its start. The different periods of 50 and 40 frames vary the pair of positions.
        input.touchMove(0, {100 + static_cast<float>(static_cast<int>(t) % 50), 100});
        input.touchMove(1, {900, 300 + static_cast<float>(static_cast<int>(t) % 40)});
        screen.engine.frame(1.0f / 60);
    }
    countOverlay(state, *screen.scene);
}
BENCHMARK(BM_FrameWithTwoDraggingTouches)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace creak
