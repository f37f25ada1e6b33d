/*
 * Gives interface tests an engine with one canvas, helpers to place elements on it, and a record
 * of the pointer events they get. A test places elements, changes the input or screen size, and
 * calls frame to have input delivered; layout can be read without one. The raw pointers refer into
 * the loaded scene.
 */
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/ScreenElement.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace creak::test {

// A scene with one canvas at the reference size, and helpers to place elements.
class UiFixture : public ::testing::Test {
  protected:
    // The load comes first, as the pointers are taken from its scene. They are set just once, so a
    // test that loads another scene has to fetch them anew.
    UiFixture() {
        engine.loadScene("Empty");
        scene = engine.scene();
        canvasObject = &scene->create("Canvas");
        canvas = canvasObject->add<Canvas>();
    }

    // An element with a RectTransform under `parent` (the canvas when null).
    Object& element(const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 position, glm::vec2 size, Object* parent = nullptr,
                    glm::vec2 pivot = glm::vec2(0.5f)) {
        Object& o = scene->create(name, &(parent ? parent : canvasObject)->transform());
        auto* rt = o.add<RectTransform>();
        rt->setAnchors(anchorMin, anchorMax);
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        rt->pivot = pivot;
        return o;
    }
    // A fixed-size element whose bottom-left corner is at `min` (canvas units).
    Object& box(const std::string& name, glm::vec2 min, glm::vec2 size, Object* parent = nullptr) {
        // With anchors and pivot all at the bottom left, the position is that corner: min (100,
        // 100) and size (400, 200) reach to (500, 300).
        return element(name, glm::vec2(0), glm::vec2(0), min, size, parent, glm::vec2(0));
    }

    void frame(float dt = 1.0f / 60) { engine.frame(dt); }
    void setScreen(int width, int height) { engine.input().setScreenSize({width, height}); }
    // The overlay's own list, not a copy, so a later frame may change it.
    const std::vector<UiBatch>& batches() { return scene->service<UiOverlay>().batches; }
    std::size_t quadCount() {
        // A quad is two triangles, so six vertices.
        std::size_t n = 0;
        for (const UiBatch& b : batches())
            n += b.vertices.size() / 6;
        return n;
    }

    Engine engine;
    Scene* scene = nullptr;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// Writes down every pointer event its object gets.
class PointerLog : public Component {
  public:
    struct Entry {
        std::string kind;
        PointerEvent event;
    };
    std::vector<Entry> entries;

    // Comparing the whole list at once also catches extra events and a wrong order.
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Entry& e : entries)
            out.push_back(e.kind);
        return out;
    }
    void onPointerDown(const PointerEvent& e) override { entries.push_back({"down", e}); }
    void onPointerUp(const PointerEvent& e) override { entries.push_back({"up", e}); }
    void onDrag(const PointerEvent& e) override { entries.push_back({"drag", e}); }
    void onPointerClick(const PointerEvent& e) override { entries.push_back({"click", e}); }
};

// Allows a thousandth of a pixel for float error. A failed edge does not stop the test, so the
// others are still reported.
inline void expectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

} // namespace creak::test
