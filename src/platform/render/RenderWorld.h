#pragma once

#include "platform/core/SceneService.h"

#include <algorithm>
#include <vector>

namespace creak {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class Projector;
class Scene;

// What a scene has to draw: the renderers, lights, cameras, lines and projectors
// that are active and enabled, each registered by its own onEnable.
class RenderWorld : public SceneService {
  public:
    explicit RenderWorld(Scene&) {}

    template <class T> struct List {
        std::vector<T*> items;
        void add(T* t) {
            if (std::find(items.begin(), items.end(), t) == items.end()) items.push_back(t);
        }
        void remove(T* t) { std::erase(items, t); }
    };

    List<MeshRenderer> renderers;
    List<Light> lights;
    List<Camera> cameras;
    List<LineRenderer> lines;
    List<Projector> projectors;
};

} // namespace creak
