/*
 * Carries activity changes down an object tree and passes attached components to the scene.
 * setActive() and parentChanged() both end in refreshActive(), which recomputes the effective
 * state, has the scene run the hooks of this object's components if it changed, and then visits
 * the children. The object owns its components, while the scene decides when they wake.
 */
#include "platform/core/Object.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"

namespace creak {

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
    life_->alive = false;
    for (auto& c : components_)
        c->life_->alive = false;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    refreshActive(p ? p->object().activeInHierarchy_ : true);
}

void Object::parentChanged() {
    const Transform* p = transform_.parent();
    refreshActive(p ? p->object().activeInHierarchy_ : true);
}

void Object::refreshActive(bool parentActive) {
    const bool now = !isTemplate_ && activeSelf_ && parentActive;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Indexed because a hook may attach a component and reallocate the vector. If the loop
        // reaches that newcomer again, activate() does not repeat hooks it has already run.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (now)
                scene_->activate(*components_[i]);
            else
                scene_->deactivate(*components_[i]);
        }
    }
    for (std::size_t i = 0; i < transform_.childCount(); ++i)
        transform_.child(i)->object().refreshActive(activeInHierarchy_);
}

Component* Object::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    scene_->componentAttached(*c);
    return c;
}

// Gives null for a type without a factory.
Component* Object::add(const TypeInfo& type) {
    if (!type.create) return nullptr;
    return attach(type.create());
}

Component* Object::get(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (type.isInstance && type.isInstance(*c)) return c.get();
    return nullptr;
}

} // namespace creak
