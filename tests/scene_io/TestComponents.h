#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace creak::test {

enum class Mood { Calm, Scared };

class Marker : public Component {
  public:
    int id = 0;
};

class SpecialMarker : public Marker {
  public:
    float weight = 1;
};

// A field of every kind the scene format can set.
class Probe : public Component {
  public:
    bool flag = false;
    int count = 0;
    float speed = 1.5f;
    std::string label;
    glm::vec2 uv{0};
    glm::vec3 offset{0};
    glm::vec4 plane{0};
    Color tint = Color::white();
    Mood mood = Mood::Calm;
    Ref<Object> target;
    Ref<Object> prefab;
    Ref<Marker> marker;
    std::vector<int> steps;
    std::vector<std::string> names;
    std::vector<glm::vec3> spots;
    std::vector<Ref<Object>> waypoints;
    std::vector<Ref<Marker>> markers;

    bool targetSetBeforeAwake = false;
    void awake() override { targetSetBeforeAwake = static_cast<bool>(target); }
};

// Looks names up as text, for the contract check.
class Watcher : public Component {};
class SpecialWatcher : public Watcher {};

// The clip names an object carries, standing in for the animation module's clips.
class ClipHolder : public Component {
  public:
    std::vector<std::string> clips;
};

std::filesystem::path fixtures();

// Every object of the scene and of its templates, one line each with its path, tag,
// layer, activity, pose and fields (references as paths), for comparing two scenes.
std::vector<std::string> describeScene(const Scene& scene);

} // namespace creak::test
