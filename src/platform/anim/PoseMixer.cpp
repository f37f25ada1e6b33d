/*
 * Turns weighted curve samples into writes to transforms and reflected component fields. bind()
 * resolves a curve's path and property to an index into targets_, and curves that drive the same
 * thing get the same index, which is how their weights meet. A frame then runs begin(), add() for
 * the samples and apply(), in that order. touched_ lists the targets that received a weight, so
 * the others are neither reset nor written.
 */
#include "platform/anim/PoseMixer.h"

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/reflect/Registry.h"

namespace creak {

namespace {

// Fade weights that should sum to 1 can land slightly below it in float arithmetic; the tolerance
// counts such a sum as full.
constexpr float kFullWeight = 1 - 1e-5f;

// The sum of weighted values, topped up from `current` when the weights fall short.
float mix(float sum, float weight, float current) {
    // Two clips at weight 1 with values 2 and 4 give 6 / 2 = 3. One clip at weight 0.25 with value
    // 8 over a current 4 gives 2 + 4 * 0.75 = 5.
    return weight >= kFullWeight ? sum / weight : sum + current * (1 - weight);
}

// q and -q are the same rotation, but adding opposite signs would cancel them out. Against the
// all-zero start value the dot product is 0, so the first quaternion keeps its sign.
glm::quat aligned(const glm::quat& q, const glm::quat& reference) {
    return glm::dot(q, reference) < 0 ? -q : q;
}

} // namespace

// An empty path means `root` itself. For the three transform properties `channels` is not looked
// at here, yet add() reads three values for them, so such a curve must have three channels, as
// parseCurve() demands.
PoseMixer::Binding PoseMixer::bind(Object& root, const CurveTarget& target, int channels,
                                   std::string& problem) {
    Transform* at = target.path.empty() ? &root.transform() : root.transform().find(target.path);
    if (!at) {
        problem = "there is no object at '" + target.path + "'";
        return {};
    }
    Object& object = at->object();
    switch (target.property) {
    case CurveProperty::Position:
        return {targetFor(Kind::Position, object, nullptr, nullptr)};
    case CurveProperty::Rotation:
        return {targetFor(Kind::Rotation, object, nullptr, nullptr)};
    case CurveProperty::Scale:
        return {targetFor(Kind::Scale, object, nullptr, nullptr)};
    case CurveProperty::Field:
        break;
    }
    const TypeInfo* type = reflect::find(target.component);
    Component* component = type ? object.get(*type) : nullptr;
    if (!component) {
        problem = "\"" + object.name() + "\" has no " + target.component;
        return {};
    }
    const FieldInfo* field = reflect::findField(*type, target.field);
    if (!field) {
        problem = target.component + " has no field '" + target.field + "'";
        return {};
    }
    // Only now is the field's type known, so this is where the number of values is matched to it:
    // one for float or bool, four for a colour, and no other kind can be driven.
    const ValueKind kind = field->type.kind;
    const bool fits = (kind == ValueKind::Float || kind == ValueKind::Bool) ? channels == 1
                      : kind == ValueKind::Color                            ? channels == 4
                                                                            : false;
    if (!fits) {
        problem = target.propertyName() + " is a " + typeName(field->type) + ", which a curve of " +
                  std::to_string(channels) + " values cannot drive";
        return {};
    }
    const Kind k = kind == ValueKind::Float  ? Kind::Float
                   : kind == ValueKind::Bool ? Kind::Bool
                                             : Kind::Color;
    return {targetFor(k, object, component, field), k == Kind::Bool};
}

// Returns the existing slot for the same kind, object, component and field, or appends one. Slots
// are not removed or reordered, so a returned index stays valid for this mixer.
int PoseMixer::targetFor(Kind kind, Object& object, Component* component, const FieldInfo* field) {
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const Target& t = targets_[i];
        if (t.kind == kind && t.object.get() == &object && t.component.get() == component &&
            t.field == field)
            return static_cast<int>(i);
    }
    Target t{kind, Ref<Object>(object), Ref<Component>(component), field};
    targets_.push_back(t);
    return static_cast<int>(targets_.size() - 1);
}

// Clears only what the last frame touched. Without this call the old sums and weights would carry
// over into the new frame's average.
void PoseMixer::begin() {
    for (int i : touched_) {
        Target& t = targets_[static_cast<std::size_t>(i)];
        t.weight = 0;
        t.sum[0] = t.sum[1] = t.sum[2] = t.sum[3] = 0;
        t.rotation = glm::quat(0, 0, 0, 0);
    }
    touched_.clear();
}

void PoseMixer::add(int target, const float* values, float weight) {
    // A zero weight must not get through: weight == 0 is what marks a target as untouched in the
    // test below, and a second add() would list it twice.
    if (weight <= 0) return;
    Target& t = targets_[static_cast<std::size_t>(target)];
    if (t.weight == 0) touched_.push_back(target);
    t.weight += weight;
    if (t.kind == Kind::Rotation) {
        // Blending is done on quaternions because Euler angles average badly: 350 and 10 degrees
        // about one axis would give 180, while the sign-aligned quaternions meet at 0.
        const glm::quat q = eulerToQuat({values[0], values[1], values[2]});
        t.rotation += aligned(q, t.rotation) * weight;
        return;
    }
    const int n = t.kind == Kind::Color                             ? 4
                  : (t.kind == Kind::Float || t.kind == Kind::Bool) ? 1
                                                                    : 3;
    for (int c = 0; c < n; ++c)
        t.sum[c] += values[c] * weight;
}

void PoseMixer::apply() {
    for (int i : touched_) {
        Target& t = targets_[static_cast<std::size_t>(i)];
        // The transform kinds are bound with a null field, so the field pointer alone tells the
        // two groups apart.
        if (t.field)
            applyField(t);
        else
            applyTransform(t);
    }
}

void PoseMixer::applyTransform(Target& t) {
    Object* object = t.object.get();
    // The target holds a Ref from the time of binding; when it no longer yields an object, the
    // target is skipped.
    if (!object) return;
    Transform& tr = object->transform();
    if (t.kind == Kind::Rotation) {
        glm::quat q = t.rotation;
        // Adding the present rotation for the missing share mirrors what mix() does for plain
        // numbers.
        if (t.weight < kFullWeight) q += aligned(tr.localRotation(), q) * (1 - t.weight);
        // Normalizing stands in for the division by the weight. The sum cannot have shrunk to
        // zero, since aligned() gives each added term a non-negative dot product with it.
        tr.setLocalRotation(glm::normalize(q));
        return;
    }
    const glm::vec3 current = t.kind == Kind::Position ? tr.localPosition() : tr.localScale();
    const glm::vec3 v{mix(t.sum[0], t.weight, current.x), mix(t.sum[1], t.weight, current.y),
                      mix(t.sum[2], t.weight, current.z)};
    if (t.kind == Kind::Position)
        tr.setLocalPosition(v);
    else
        tr.setLocalScale(v);
}

void PoseMixer::applyField(Target& t) {
    Component* component = t.component.get();
    if (!component) return;
    const bool partial = t.weight < kFullWeight;
    // The present value is read only when it is needed to fill up the weights; at full weight
    // mix() ignores its last argument, so the fallbacks below have no effect.
    const Value current = partial ? t.field->get(*component) : Value();
    switch (t.kind) {
    case Kind::Float: {
        const float* f = current.as<float>();
        t.field->set(*component, Value(mix(t.sum[0], t.weight, f ? *f : 0)));
        break;
    }
    case Kind::Bool: {
        const bool* b = current.as<bool>();
        // Blends as 0 and 1 and then cuts at one half. With the field false, a true key at weight
        // 0.3 gives 0.3 and stays false; at 0.5 it switches to true.
        t.field->set(*component, Value(mix(t.sum[0], t.weight, b && *b ? 1.f : 0.f) >= 0.5f));
        break;
    }
    case Kind::Color: {
        const Color* c = current.as<Color>();
        const glm::vec4 now = c ? c->vec() : glm::vec4(0);
        t.field->set(*component,
                     Value(Color(mix(t.sum[0], t.weight, now.r), mix(t.sum[1], t.weight, now.g),
                                 mix(t.sum[2], t.weight, now.b), mix(t.sum[3], t.weight, now.a))));
        break;
    }
    default:
        break;
    }
}

} // namespace creak
