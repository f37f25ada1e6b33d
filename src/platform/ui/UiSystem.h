#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneService.h"
#include "platform/input/ScreenElement.h"
#include "platform/ui/UiMesh.h"

#include <functional>
#include <map>
#include <vector>

namespace creak {

class Canvas;
class Graphic;
class Object;
class Scene;

// The user interface of one scene. Before update it turns the engine's pointers
// into pointer events; after late update it draws every canvas into the scene's
// UiOverlay.
//
// Pointers: each touch by its finger id, and the mouse's left button as pointer -1
// while no touch is down. A pointer going down hits the topmost raycast-target
// graphic under it (later siblings are above earlier ones, later canvases above
// earlier ones). Its events go to the components of the nearest object, from the
// hit one up to its canvas, that holds a component other than the interface's own
// drawing and layout parts (RectTransform, Image, Text, Canvas); so a click on a
// button's label reaches the button. That object keeps the pointer: it gets
// onDrag whenever the pointer moves, even outside it, and onPointerUp when it is
// lifted, followed by onPointerClick if the pointer is lifted over it again. A
// touch that is cancelled or vanishes gets onPointerUp only.
class UiSystem : public SceneService {
  public:
    explicit UiSystem(Scene& scene) : scene_(scene) {}

    void add(Canvas& canvas);
    void remove(Canvas& canvas);

    // The topmost raycast-target graphic at a screen point, or null.
    Graphic* hitGraphic(glm::vec2 screen) const;
    // The object that pointer events at that point go to, or null.
    Object* pointerTarget(glm::vec2 screen) const;

    void beforeUpdate() override;
    void afterLateUpdate() override;

  private:
    struct Pointer {
        Ref<Object> target;
        glm::vec2 pressPosition{0};
        glm::vec2 position{0};
    };
    struct Sample {
        int id;
        glm::vec2 position;
        bool began;
        bool ended;
        bool canceled;
    };
    using Visit = std::function<void(Graphic&, const ScreenRect& pixels, float scale)>;

    // Every shown graphic of every canvas in drawing order.
    void forEachGraphic(const Visit& visit) const;
    std::vector<Ref<Canvas>> sortedCanvases() const;
    std::vector<Sample> samples() const;
    void handle(const Sample& s);
    void release(int id, const Pointer& p, glm::vec2 position, bool click);

    Scene& scene_;
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Pointer> pointers_;
    UiMesh mesh_;
};

} // namespace creak
