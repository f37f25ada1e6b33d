#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace creak {

class Component;
class Object;
struct FieldInfo;

// Blends the curves of every clip playing on one object into one pose. Each frame the
// sampled values are added with their clip's weight; a target whose weights sum to less
// than 1 (a curve only one of two fading clips has) keeps the rest from its present
// value, so nothing jumps when a clip starts or ends a fade.
class PoseMixer {
  public:
    struct Binding {
        int target = -1;
        bool stepped = false; // bool fields hold each key until the next
    };

    // The target a curve drives below `root`; target -1 and `problem` set when it cannot
    // be bound (no object at the path, no such component or field, wrong kind).
    Binding bind(Object& root, const CurveTarget& target, int channels, std::string& problem);

    void begin();
    void add(int target, const float* values, float weight);
    void apply();

  private:
    enum class Kind { Position, Rotation, Scale, Float, Bool, Color };
    struct Target {
        Kind kind;
        Ref<Object> object;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        float sum[4] = {};
        glm::quat rotation{0, 0, 0, 0};
        float weight = 0;
    };
    int targetFor(Kind kind, Object& object, Component* component, const FieldInfo* field);
    void applyTransform(Target& t);
    void applyField(Target& t);

    std::vector<Target> targets_;
    std::vector<int> touched_;
};

} // namespace creak
