/*
 * Holds the state of one scene object and finds components on it, above it and below it.
 * Components are owned here in attach order, and searches return the first match in that order.
 * Scene writes the private flags and tree links directly, and the activity shown to callers is
 * derived from activeSelf_ and the parent chain. The shared Lifetime lets a Ref notice that the
 * object is gone.
 */
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace creak {

class Component;
class Scene;
struct TypeInfo;

// A named thing in a scene: a transform, a tag, a layer, an active flag and
// components. Objects are made and destroyed only through their Scene.
class Object {
  public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    // A template is a stored object tree that is only copied, never run.
    bool isTemplate() const { return isTemplate_; }
    // True only once Scene::destroyNow() has begun on the object; a destroy request that is still
    // queued does not show here.
    bool isDestroyPending() const { return destroyPending_; }

    // On an active object outside a batch, awake and onEnable have already run when this returns,
    // so values set afterwards come too late for them.
    template <class T> T* add() { return static_cast<T*>(attach(std::make_unique<T>())); }
    Component* add(const TypeInfo& type);
    Component* attach(std::unique_ptr<Component> component);

    template <class T> T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* getInParent() const;
    template <class T> T* getInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    Component* get(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
    Ref<Object> ref() { return Ref<Object>(this); }

  private:
    friend class Scene;
    friend class Transform;
    void parentChanged();
    void refreshActive(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false, so that an object under an active parent goes through a real change in its
    // first refreshActive().
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyPending_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

template <class T> T* Object::getInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->object().get<T>()) return c;
    return nullptr;
}

// Depth first, this object before its children. An inactive object hides its whole subtree unless
// includeInactive is set. Templates are exempt from that test because they are never active and
// would otherwise find nothing.
template <class T> T* Object::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* c = get<T>()) return c;
    for (const Transform* child : transform_.children())
        if (T* c = child->object().getInChildren<T>(includeInactive)) return c;
    return nullptr;
}

// Same order and same activity rule as getInChildren(). With children A and B, where A has a child
// C, the result lists this object's matches, then those of A, C and B.
template <class T> std::vector<T*> Object::getAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return out;
    for (T* c : getAll<T>())
        out.push_back(c);
    for (const Transform* child : transform_.children())
        for (T* c : child->object().getAllInChildren<T>(includeInactive))
            out.push_back(c);
    return out;
}

} // namespace creak
