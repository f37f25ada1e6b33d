#pragma once

#include "platform/reflect/Value.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace creak {

// What a clip does when its time reaches the end: stop there, start over, or hold
// the last pose while it keeps playing.
enum class WrapMode { Once, Loop, ClampForever };

const char* wrapModeName(WrapMode mode);
// False when `text` names no wrap mode ("once", "loop", "clampForever").
bool parseWrapMode(std::string_view text, WrapMode& out);

enum class CurveProperty { Position, Rotation, Scale, Field };

// What one curve drives: a local transform channel of the animated object or of a
// descendant ("Arm/Hand"; empty for the object itself), or a reflected float, bool or
// colour field of one of that object's components ("MeshRenderer" "color").
struct CurveTarget {
    std::string path;
    CurveProperty property = CurveProperty::Position;
    std::string component;
    std::string field;

    bool operator==(const CurveTarget&) const = default;
    // As clip files write it: "position", "Light.intensity".
    std::string propertyName() const;
};

// Keyframes of one target, interpolated linearly. Positions and scales have three
// values per key; rotations three euler angles in degrees (see MathUtil.h), turned
// into a rotation after interpolation, so one key pair can spin past 180 degrees;
// fields one value (float, bool as 0 or 1) or four (colour r g b a).
struct Curve {
    CurveTarget target;
    int channels = 0;
    std::vector<float> times;
    std::vector<float> values; // channels per key, key after key

    Curve() = default;
    Curve(CurveTarget target, int channels) : target(std::move(target)), channels(channels) {}
    // Appends a key; keys are added in increasing time.
    Curve& key(float time, std::initializer_list<float> keyValues);
    std::size_t keyCount() const { return times.size(); }
    float lastTime() const { return times.empty() ? 0 : times.back(); }
    // The curve's values at `time` into `out` (channels floats). A stepped curve holds
    // each key's values until the next key, as bool fields need.
    void sample(float time, float* out, bool stepped = false) const;
};

// A call of an operation by name on the animated object's components when the
// clip's time passes `time`; `argument` is empty, a string, a float or an int.
struct ClipEvent {
    float time = 0;
    std::string operation;
    Value argument;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Curve> curves;
    std::vector<ClipEvent> events; // in increasing time
    std::string source;            // "file:line" of its definition, empty when made in code

    // The latest key or event time, the length a clip has when none is given.
    float contentLength() const;
    // Keeps the events in time order after they were added out of order.
    void sortEvents();
};

} // namespace creak
