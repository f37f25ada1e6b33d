#pragma once

#include "platform/core/Invoker.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneService.h"

#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace creak {

class Engine;

// The objects of one loaded scene, its templates, routines, delayed calls and services.
class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    // A new active object, under `parent` or at the root.
    Object& create(std::string name, Transform* parent = nullptr);
    // Templates are object trees kept apart from the scene: never run, never found,
    // only copied by instantiate.
    Object& createTemplate(std::string name, Transform* parent = nullptr);
    Object* findTemplate(std::string_view name) const;
    // A copy of `original` and its subtree named "<name>(Clone)", references inside
    // the tree pointing at the copy.
    Object& instantiate(const Object& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);
    Object& instantiate(const Object& original);

    // Takes effect at the end of the frame (or of the first frame `delay` seconds on).
    void destroy(Object& object, float delay = 0);
    void destroy(Component& component);

    // Active objects only, in scene order.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findComponent(bool includeInactive = false) const;
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const;
    // Every object, active or not, in creation order.
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    // Every template object (roots and their children), in creation order.
    const std::vector<std::unique_ptr<Object>>& templates() const { return templates_; }

    template <class S> S& service();
    template <class S> S* findService() const;

    RoutineScheduler& routines() { return routines_; }
    Invoker& invoker() { return invoker_; }

    // Objects made while a batch is open are woken together when it closes, so that
    // every awake sees the whole tree (scene loading, instantiate).
    class Batch {
      public:
        explicit Batch(Scene& s) : scene_(s) { ++scene_.batchDepth_; }
        ~Batch() { scene_.closeBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Scene& scene_;
    };

    // The frame loop (Engine::frame) drives these.
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void forEachService(void (SceneService::*hook)());
    void fixedStepServices(float dt);
    void finishFrame();

  private:
    friend class Object;
    friend class Component;
    Object& makeObject(std::string name, Transform* parent, bool isTemplate);
    Object& cloneTree(const Object& src, Transform* parent,
                      std::map<const Object*, Object*>& objects,
                      std::vector<std::pair<const Component*, Component*>>& components);
    void componentAttached(Component& c);
    void activate(Component& c);
    void deactivate(Component& c);
    void enabledChanged(Component& c);
    void closeBatch();
    void destroyNow(Object& object);
    void destroyNow(Component& component);
    template <class F> void forEachLive(unsigned hook, F&& call);
    void addService(std::type_index type, std::unique_ptr<SceneService> service);

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<Object>> templates_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> batchPending_;
    int batchDepth_ = 0;
    struct PendingDestroy {
        Ref<Object> object;
        Ref<Component> component;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    RoutineScheduler routines_;
    Invoker invoker_;
    std::map<std::type_index, std::unique_ptr<SceneService>> services_;
    std::vector<SceneService*> serviceOrder_;
    bool tearingDown_ = false;
};

template <class T> T* Scene::findComponent(bool includeInactive) const {
    for (const auto& o : objects_)
        if (includeInactive || o->activeInHierarchy())
            if (T* c = o->get<T>()) return c;
    return nullptr;
}

template <class T> std::vector<T*> Scene::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
        if (includeInactive || o->activeInHierarchy())
            for (T* c : o->getAll<T>())
                out.push_back(c);
    return out;
}

template <class S> S& Scene::service() {
    auto it = services_.find(typeid(S));
    if (it != services_.end()) return static_cast<S&>(*it->second);
    auto made = std::make_unique<S>(*this);
    S& ref = *made;
    addService(typeid(S), std::move(made));
    return ref;
}

template <class S> S* Scene::findService() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
}

} // namespace creak
