/*
 * Connects canvases to input and drawing by walking their object trees in one shared order.
 * Drawing and hit testing both use forEachGraphic(), so what is painted last is also what a
 * pointer hits first. Before update, touches and the mouse become samples, and each sample is
 * matched by id with a stored pointer that remembers the object it was pressed on. Handlers may
 * destroy objects, so targets are held as Ref and a pointer is copied and erased before its
 * release events go out.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <set>

namespace creak {

namespace {

constexpr int kMousePointer = -1;

// Visits the enabled graphics of an active object laid out in `rect` (canvas
// units), then its active children.
void walk(Object& o, const ScreenRect& rect, float scale,
          const std::function<void(Graphic&, const ScreenRect&, float)>& visit) {
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
            visit(*g, {rect.min * scale, rect.max * scale}, scale);
    // Children come after their parent's own graphics, so they are drawn on top. An inactive child
    // hides its whole subtree; one without a RectTransform passes the parent's rectangle on.
    for (Transform* t : o.transform().children()) {
        Object& child = t->object();
        if (!child.activeInHierarchy()) continue;
        const RectTransform* rt = child.get<RectTransform>();
        walk(child, rt ? rt->rectIn(rect) : rect, scale, visit);
    }
}

// Whether a component may take pointer events (anything but drawing and layout).
bool takesPointers(const Component& c) {
    return c.isActiveAndEnabled() && !dynamic_cast<const RectTransform*>(&c) &&
           !dynamic_cast<const Graphic*>(&c) && !dynamic_cast<const Canvas*>(&c);
}

template <class Hook> void send(Object& target, Hook hook, const PointerEvent& e) {
    // Checked before each receiver, since an earlier handler may have destroyed the object or
    // disabled a component.
    Ref<Object> alive(target);
    // Copies: a handler may add components or destroy things.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target.components())
        receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers)
        if (Component* c = r.get(); c && alive && c->isActiveAndEnabled()) (c->*hook)(e);
}

} // namespace

void UiSystem::add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(canvas)) == canvases_.end())
        canvases_.emplace_back(canvas);
}

void UiSystem::remove(Canvas& canvas) {
    // Also drops entries whose canvas no longer exists.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Ref<Canvas>> UiSystem::sortedCanvases() const {
    std::vector<Ref<Canvas>> out;
    for (const Ref<Canvas>& c : canvases_)
        if (c && c->isActiveAndEnabled() && c->isRoot()) out.push_back(c);
    // The sort is stable, so canvases of equal sortingOrder stay in the order they were added.
    std::stable_sort(out.begin(), out.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void UiSystem::forEachGraphic(const Visit& visit) const {
    // The canvas object covers the screen whatever its own RectTransform says.
    for (const Ref<Canvas>& c : sortedCanvases())
        walk(c->object(), c->rect(), c->scaleFactor(), visit);
}

Graphic* UiSystem::hitGraphic(glm::vec2 screen) const {
    Graphic* hit = nullptr;
    forEachGraphic([&](Graphic& g, const ScreenRect& pixels, float) {
        // Later graphics are drawn above earlier ones, so the last match is the topmost.
        if (g.raycastTarget && pixels.contains(screen)) hit = &g;
    });
    return hit;
}

Object* UiSystem::pointerTarget(glm::vec2 screen) const {
    Graphic* hit = hitGraphic(screen);
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        Object& o = t->object();
        for (const auto& c : o.components())
            if (takesPointers(*c)) return &o;
        // Tested after the object's own components, so a component on the root canvas object can
        // still receive events.
        if (Canvas* canvas = o.get<Canvas>(); canvas && canvas->isRoot()) break;
    }
    // No object up to the canvas takes pointers; the hit object itself is the target, so the press
    // still counts as being on the interface.
    return &hit->object();
}

std::vector<UiSystem::Sample> UiSystem::samples() const {
    const Input& in = scene_.engine().input();
    std::vector<Sample> out;
    for (const Touch& t : in.touches()) {
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A touch that began and ended between two frames arrives already ended.
        const bool began =
            t.phase == TouchPhase::Began || (ended && !pointers_.contains(t.fingerId));
        out.push_back({t.fingerId, t.position, began, ended, t.phase == TouchPhase::Canceled});
    }
    // The mouse also counts in the frame its button goes up, otherwise the pointer would look
    // vanished and get no click.
    if (in.touchCount() == 0 && (in.mouseButton(0) || in.mouseButtonDown(0) || in.mouseButtonUp(0)))
        out.push_back(
            {kMousePointer, in.mousePosition(), in.mouseButtonDown(0), in.mouseButtonUp(0), false});
    return out;
}

void UiSystem::release(int id, const Pointer& p, glm::vec2 position, bool click) {
    Object* target = p.target.get();
    if (!target) return;
    PointerEvent e{id, position, position - p.position, p.pressPosition};
    send(*target, &Component::onPointerUp, e);
    // The target is looked up again because onPointerUp may have destroyed it or changed what lies
    // under the pointer.
    if (click && p.target && pointerTarget(position) == p.target.get())
        send(*p.target, &Component::onPointerClick, e);
}

void UiSystem::handle(const Sample& s) {
    if (s.began) {
        // The id is in use again although its earlier press was not seen to end; that press is
        // closed without a click.
        if (auto old = pointers_.find(s.id); old != pointers_.end()) {
            const Pointer p = old->second;
            pointers_.erase(old);
            release(s.id, p, p.position, false);
        }
        if (s.canceled) return;
        Object* target = pointerTarget(s.position);
        // Stored even with a null target, so a press that began on empty space does not catch a
        // graphic it later slides over.
        pointers_[s.id] = Pointer{Ref<Object>(target), s.position, s.position};
        if (target)
            send(*target, &Component::onPointerDown,
                 PointerEvent{s.id, s.position, glm::vec2(0), s.position});
    }
    auto it = pointers_.find(s.id);
    // A held pointer whose start was not recorded is ignored.
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    if (s.position != p.position) {
        const PointerEvent e{s.id, s.position, s.position - p.position, p.pressPosition};
        // Stored before the release below, so movement is reported once: pressed at (10,10) and
        // lifted at (14,10), onDrag gets a delta of (4,0) and onPointerUp gets (0,0).
        p.position = s.position;
        if (Object* target = p.target.get()) send(*target, &Component::onDrag, e);
    }
    if (s.ended) {
        const Pointer done = it->second;
        pointers_.erase(it);
        release(s.id, done, s.position, !s.canceled);
    }
}

void UiSystem::beforeUpdate() {
    // Vanished pointers are released before new samples are handled, so when a touch replaces the
    // mouse, the mouse's onPointerUp comes before the touch's onPointerDown.
    const std::vector<Sample> now = samples();
    std::set<int> present;
    for (const Sample& s : now)
        present.insert(s.id);
    // Pointers that vanished without being lifted (a lost touch, the mouse giving way to a touch).
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (present.contains(it->first)) {
            ++it;
            continue;
        }
        const int id = it->first;
        const Pointer p = it->second;
        it = pointers_.erase(it);
        release(id, p, p.position, false);
    }
    for (const Sample& s : now)
        handle(s);
}

void UiSystem::afterLateUpdate() {
    forEachGraphic([&](Graphic& g, const ScreenRect& pixels, float scale) {
        // A fully transparent graphic (an invisible touch area) still catches pointers.
        if (g.drawColor().a <= 0) return;
        mesh_.beginElement();
        g.draw(mesh_, pixels, scale);
    });
    // Runs even when nothing was drawn, which clears the previous frame's batches.
    mesh_.writeBatches(scene_.service<UiOverlay>().batches);
}

} // namespace creak
