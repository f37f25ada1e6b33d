#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <set>

namespace creak {

std::shared_ptr<const AnimationClip> AnimationSystem::findClip(std::string_view name) const {
    if (auto own = library_.find(name)) return own;
    const ClipLibrary* shared = scene_->engine().backend<ClipLibrary>();
    return shared ? shared->find(name) : nullptr;
}

std::vector<std::shared_ptr<const AnimationClip>> AnimationSystem::clips() const {
    std::vector<std::shared_ptr<const AnimationClip>> out = library_.clips();
    if (const ClipLibrary* shared = scene_->engine().backend<ClipLibrary>())
        for (auto& clip : shared->clips())
            if (!library_.find(clip->name)) out.push_back(std::move(clip));
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a->name < b->name; });
    return out;
}

void AnimationSystem::add(Animation& animation) {
    if (std::find(active_.begin(), active_.end(), &animation) == active_.end())
        active_.push_back(&animation);
}

void AnimationSystem::remove(Animation& animation) {
    auto it = std::find(active_.begin(), active_.end(), &animation);
    if (it == active_.end()) return;
    // While advancing, an event may disable an animation: leave a hole, closed afterwards.
    if (advancing_)
        *it = nullptr;
    else
        active_.erase(it);
}

void AnimationSystem::afterUpdate() {
    const float dt = scene_->engine().time().deltaTime;
    advancing_ = true;
    // Animations enabled by an event during this pass start with the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animation* a = active_[i]) a->advance(dt);
    advancing_ = false;
    std::erase(active_, nullptr);
}

std::vector<std::string> clipNamesIn(const Scene& scene) {
    // A scene whose animations never woke has no system yet: look in the engine's library.
    const AnimationSystem* system = scene.findService<AnimationSystem>();
    const ClipLibrary* shared = scene.engine().backend<ClipLibrary>();
    auto held = [&](const std::string& name) {
        return (system && system->findClip(name)) || (shared && shared->find(name));
    };
    std::set<std::string> names;
    // Code asks for "idle" whether the library holds "idle" or "Skalbagge/idle".
    auto insert = [&](const std::string& key) {
        names.insert(key);
        names.insert(key.substr(key.rfind('/') + 1));
    };
    auto collect = [&](const std::vector<std::unique_ptr<Object>>& objects) {
        for (const auto& o : objects)
            for (const Animation* a : o->getAll<Animation>()) {
                for (const std::string& name : a->clips)
                    if (held(name)) insert(name);
                if (!a->clip.empty() && held(a->clip)) insert(a->clip);
            }
    };
    collect(scene.objects());
    collect(scene.templates());
    return {names.begin(), names.end()};
}

} // namespace creak
