/*
 * Owns the objects, templates and services of a scene and drives component life from awake to
 * onDestroy. Objects enter through makeObject(), and activity changes reach activate() and
 * deactivate(), which pair onEnable with onDisable and queue the first start. runStarts() empties
 * that queue, and the update passes call only components that have started. Destruction is queued
 * by destroy() and carried out in finishFrame(), so objects stay valid while a pass walks them.
 * Inside a batch, waking is put off until the outermost batch closes.
 */
#include "platform/core/Scene.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace creak {

// The scene keeps a pointer to the engine and reads its clock, so the engine must outlive it.
Scene::Scene(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), routines_(engine.time()), invoker_(engine.time()) {}

Scene::~Scene() {
    tearingDown_ = true;
    // Roots first, each taking its subtree with it, so every onDestroy still sees a
    // whole scene around it.
    std::vector<Object*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    for (Object* r : roots)
        destroyNow(*r);
    // Objects are freed while the services still exist. serviceOrder_ holds bare pointers and is
    // emptied before their owners.
    objects_.clear();
    templates_.clear();
    serviceOrder_.clear();
    services_.clear();
}

Object& Scene::makeObject(std::string name, Transform* parent, bool isTemplate) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object& o = *owned;
    o.isTemplate_ = isTemplate;
    (isTemplate ? templates_ : objects_).push_back(std::move(owned));
    if (parent) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
    }
    // The template flag and the parent link must be set by now, as both decide the result. No
    // component is attached yet, so no hook runs.
    o.refreshActive(parent ? parent->object().activeInHierarchy() : true);
    return o;
}

// A child made under a template becomes a template too, so it is stored apart and never runs.
Object& Scene::create(std::string name, Transform* parent) {
    return makeObject(std::move(name), parent, parent && parent->object().isTemplate());
}

Object& Scene::createTemplate(std::string name, Transform* parent) {
    return makeObject(std::move(name), parent, true);
}

// Only roots of template trees are matched, not their children.
Object* Scene::findTemplate(std::string_view name) const {
    for (const auto& t : templates_)
        if (!t->transform().parent() && t->name() == name) return t.get();
    return nullptr;
}

Object& Scene::cloneTree(const Object& src, Transform* parent,
                         std::map<const Object*, Object*>& objects,
                         std::vector<std::pair<const Component*, Component*>>& components) {
    Object& o = makeObject(src.name(), parent, false);
    objects[&src] = &o;
    o.tag_ = src.tag_;
    o.layer_ = src.layer_;
    o.transform_.localPosition_ = src.transform_.localPosition_;
    o.transform_.localRotation_ = src.transform_.localRotation_;
    o.transform_.localScale_ = src.transform_.localScale_;
    o.transform_.markDirty();
    // Set before components and children exist, so an inactive copy does not wake anything.
    o.setActive(src.activeSelf_);
    for (const auto& c : src.components_) {
        const TypeInfo& type = reflect::typeOf(*c);
        if (!type.create) {
            log::warn("cannot copy a " + type.name + " of \"" + src.name() +
                      "\": it has no registered type");
            continue;
        }
        Component* copy = o.attach(type.create());
        // Original and copy are paired here; field values follow once the whole tree exists.
        components.emplace_back(c.get(), copy);
    }
    for (const Transform* child : src.transform_.children())
        cloneTree(child->object(), &o.transform_, objects, components);
    return o;
}

namespace {
// A reference into the copied tree is pointed at the matching copy.
Value remap(const Value& v, const std::map<const Object*, Object*>& objects,
            const std::map<const Component*, Component*>& components) {
    if (const auto* o = v.as<Ref<Object>>()) {
        auto it = objects.find(o->get());
        // An empty reference, or one to an object outside the copied tree, is not in the map and
        // is kept unchanged.
        return it == objects.end() ? v : Value(Ref<Object>(it->second));
    }
    if (const auto* c = v.as<Ref<Component>>()) {
        auto it = components.find(c->get());
        return it == components.end() ? v : Value(Ref<Component>(it->second));
    }
    // Lists are rebuilt element by element, so references at any depth are remapped.
    if (const auto* l = v.as<ValueList>()) {
        ValueList out;
        for (const Value& e : *l)
            out.push_back(remap(e, objects, components));
        return Value(std::move(out));
    }
    return v;
}
} // namespace

Object& Scene::instantiate(const Object& original, const glm::vec3& position,
                           const glm::quat& rotation, Transform* parent) {
    // Holds back awake and onEnable, so that the copies first get their place, their field values
    // and their remapped references.
    Batch batch(*this);
    std::map<const Object*, Object*> objects;
    std::vector<std::pair<const Component*, Component*>> pairs;
    Object& root = cloneTree(original, parent, objects, pairs);
    root.setName(original.name() + "(Clone)");
    root.transform().setPositionAndRotation(position, rotation);
    const std::map<const Component*, Component*> components(pairs.begin(), pairs.end());
    // This needs the complete maps: a field on the root may refer to a child that was cloned after
    // it.
    for (const auto& [from, to] : pairs)
        for (const FieldInfo* f : reflect::allFields(reflect::typeOf(*from)))
            f->set(*to, remap(f->get(*from), objects, components));
    return root;
}

Object& Scene::instantiate(const Object& original) {
    return instantiate(original, original.transform().position(), original.transform().rotation());
}

void Scene::componentAttached(Component& c) {
    if (c.object().isTemplate()) return;
    if (c.object().activeInHierarchy()) activate(c);
}

// Runs whichever of awake and onEnable is still owed. awoken_ is never cleared here, so awake runs
// once, while onEnable runs again after each onDisable.
void Scene::activate(Component& c) {
    if (c.object().isTemplate()) return;
    if (!c.awoken_) {
        if (batchDepth_ > 0) {
            batchPending_.emplace_back(c);
            return;
        }
        c.awoken_ = true;
        c.awake();
    }
    // Tested after awake, which may itself have disabled the component or deactivated its object.
    if (c.enabled_ && !c.enabledCalled_ && c.object().activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.onEnable();
        if (!c.started_) startQueue_.emplace_back(c);
    }
}

void Scene::deactivate(Component& c) {
    // Deactivating the object ends the routines of its components. Disabling a single component
    // goes through enabledChanged(), which leaves them running.
    routines_.stopAll(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void Scene::enabledChanged(Component& c) {
    // A component that has not woken yet needs nothing now; activate() reads enabled_ when its
    // turn comes.
    if (!c.awoken_ || !c.object().activeInHierarchy()) return;
    if (c.enabled_) {
        activate(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

// Only the outermost close wakes anything: going from depth 2 to 1 returns at once. Entries whose
// object is inactive by then are dropped, and refreshActive() activates them when the object is
// turned on.
void Scene::closeBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<Ref<Component>> pending;
    // Swapped out because a hook may open another batch and add to batchPending_.
    pending.swap(batchPending_);
    for (const Ref<Component>& r : pending)
        if (Component* c = r.get(); c && c->object().activeInHierarchy()) activate(*c);
}

// Only queues the request. With delay 3 at time 12 it falls due at 15 on the game clock, and the
// object goes in the first finishFrame() from then on.
void Scene::destroy(Object& object, float delay) {
    if (object.isTemplate()) return;
    pendingDestroy_.push_back({Ref<Object>(object), nullptr, engine_->time().time + delay});
}

void Scene::destroy(Component& component) {
    pendingDestroy_.push_back({nullptr, Ref<Component>(component), engine_->time().time});
}

void Scene::destroyNow(Component& c) {
    Object& o = c.object();
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    if (c.awoken_) c.onDestroy();
    // After onDestroy, so that routines and calls it has just set up are cancelled as well.
    routines_.stopAll(c);
    invoker_.cancelAll(c);
    // Cleared before the component is freed, so that every Ref to it already reads empty.
    c.life_->alive = false;
    // Looked up only now, since the hooks above may have attached components and moved the list.
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
}

void Scene::destroyNow(Object& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    // Whole subtree: disable and destroy calls parent first, then free children first.
    std::vector<Object*> tree{&object};
    // The list grows while it is walked, giving breadth-first order: a root with children A and B,
    // and C under A, yields root, A, B, C.
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform_.children())
            tree.push_back(&c->object());
    for (Object* o : tree) {
        o->destroyPending_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.onDisable();
            }
        }
    }
    // A second walk, so that every component in the subtree is disabled before the first
    // onDestroy.
    for (Object* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_) c.onDestroy();
            routines_.stopAll(c);
            invoker_.cancelAll(c);
        }
    object.transform_.detachFromParent();
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Object* o = *it;
        o->life_->alive = false;
        for (auto& c : o->components_)
            c->life_->alive = false;
    }
    // During teardown the dead objects stay in objects_, and the destructor frees them all
    // together.
    if (tearingDown_) return;
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o->life_->alive; });
}

// Requests made by the hooks of one pass and due at once are handled in the next. After eight
// passes the rest waits for the next frame, which bounds a chain of destroy calls that keep
// causing more.
void Scene::finishFrame() {
    // Destroy calls may ask for more destruction; those made now wait for their own time.
    for (int pass = 0; pass < 8 && !pendingDestroy_.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        const double now = engine_->time().time;
        // Requests still in the future move to the front, and those due form the tail in the order
        // they were made. The 1e-5 absorbs rounding in summed frame times.
        auto split =
            std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(),
                                  [&](const PendingDestroy& p) { return p.due > now + 1e-5; });
        due.assign(split, pendingDestroy_.end());
        pendingDestroy_.erase(split, pendingDestroy_.end());
        if (due.empty()) break;
        for (const PendingDestroy& p : due) {
            // Each entry fills one of the two Refs. If a target was requested twice, or went with
            // its object, the Ref reads empty by now.
            if (Object* o = p.object.get()) destroyNow(*o);
            if (Component* c = p.component.get()) destroyNow(*c);
        }
    }
}

template <class F> void Scene::forEachLive(unsigned hook, F&& call) {
    // The count is fixed up front, so objects created during the pass are first visited in the
    // next one.
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count && i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (!o.activeInHierarchy_) continue;
        for (std::size_t j = 0; j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            if (c.enabled_ && c.started_ && (c.wants_ & hook)) call(c);
            // The call may have deactivated its own object; its remaining components are then
            // skipped.
            if (!o.activeInHierarchy_) break;
        }
    }
}

void Scene::runStarts() {
    // Repeats while a start has queued components that can start too. Entries that are disabled or
    // inactive go back in the queue and must not keep the loop alive, hence the break below.
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue_);
        for (const Ref<Component>& r : queue) {
            Component* c = r.get();
            // Enabling a component twice before its start queues it twice; the second entry is
            // dropped here.
            if (!c || c->started_) continue;
            if (!c->isActiveAndEnabled()) {
                startQueue_.push_back(r); // starts when it is next enabled
                continue;
            }
            c->started_ = true;
            c->start();
        }
        // Components made by a start run their own start in the same pass.
        if (std::all_of(startQueue_.begin(), startQueue_.end(),
                        [](const Ref<Component>& r) { return !r || !r->isActiveAndEnabled(); }))
            break;
    }
}

void Scene::runFixedUpdate() {
    forEachLive(Component::kWantsFixedUpdate, [](Component& c) { c.fixedUpdate(); });
}
void Scene::runUpdate() {
    forEachLive(Component::kWantsUpdate, [](Component& c) { c.update(); });
}
void Scene::runLateUpdate() {
    forEachLive(Component::kWantsLateUpdate, [](Component& c) { c.lateUpdate(); });
}

void Scene::forEachService(void (SceneService::*hook)()) {
    // A hook may make another service on first use; it joins from the next pass.
    const std::vector<SceneService*> order = serviceOrder_;
    for (SceneService* s : order)
        (s->*hook)();
}

void Scene::fixedStepServices(float dt) {
    // Copied for the same reason as in forEachService(): adding a service changes serviceOrder_.
    const std::vector<SceneService*> order = serviceOrder_;
    for (SceneService* s : order)
        s->fixedStep(dt);
}

void Scene::addService(std::type_index type, std::unique_ptr<SceneService> service) {
    SceneService* s = service.get();
    services_[type] = std::move(service);
    // Keeps the list sorted by order(), with equal values in the order added. With 0, 10, 10
    // present, a new 10 goes last and a 5 goes second.
    auto at = std::upper_bound(
        serviceOrder_.begin(), serviceOrder_.end(), s,
        [](const SceneService* a, const SceneService* b) { return a->order() < b->order(); });
    serviceOrder_.insert(at, s);
}

// Linear search in creation order. Inactive objects are not found, and of several with the same
// name the oldest wins.
Object* Scene::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

Object* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

} // namespace creak
