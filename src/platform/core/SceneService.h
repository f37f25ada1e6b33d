#pragma once

namespace creak {

// An engine facility that lives with one scene (physics world, navigation mesh,
// animation, audio, renderer state). Made on first use by Scene::service<T>(), which
// constructs T(Scene&); its hooks run in the frame loop at the points Engine.h lists,
// services with a lower order() first.
class SceneService {
  public:
    virtual ~SceneService() = default;
    virtual int order() const { return 0; }
    virtual void fixedStep(float /*dt*/) {}
    virtual void beforeUpdate() {}
    virtual void afterUpdate() {}
    virtual void afterLateUpdate() {}
    virtual void endOfFrame() {}
};

} // namespace creak
