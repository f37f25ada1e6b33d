#pragma once

#include "platform/anim/ClipLibrary.h"
#include "platform/core/SceneService.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace creak {

class Animation;
class Scene;

// Advances every active Animation of a scene with the scaled frame time after the
// updates, and holds the scene's clips.
class AnimationSystem : public SceneService {
  public:
    explicit AnimationSystem(Scene& scene) : scene_(&scene) {}

    ClipLibrary& library() { return library_; }
    // The scene's clip of that name, else the engine's, else nullptr.
    std::shared_ptr<const AnimationClip> findClip(std::string_view name) const;
    // Every clip the scene can play, in name order; a scene clip hides an engine clip of
    // the same name.
    std::vector<std::shared_ptr<const AnimationClip>> clips() const;

    void add(Animation& animation);
    void remove(Animation& animation);

    void afterUpdate() override;

  private:
    Scene* scene_;
    ClipLibrary library_;
    std::vector<Animation*> active_;
    bool advancing_ = false;
};

// The clips the scene holds, as its contract check counts them: every clip an Animation
// of the scene (on any object or template, active or not) offers and a library has, once
// each, in name order.
std::vector<std::string> clipNamesIn(const Scene& scene);

} // namespace creak
