/*
 * Holds the data side of animation: building and sampling keyframe curves, measuring a clip,
 * ordering its events and converting wrap modes to and from text. Sampling searches the key times
 * by halves, so keys must be in increasing time.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace creak {

const char* wrapModeName(WrapMode mode) {
    switch (mode) {
    case WrapMode::Once:
        return "once";
    case WrapMode::Loop:
        return "loop";
    case WrapMode::ClampForever:
        return "clampForever";
    }
    // Reached only by a value outside the enum.
    return "once";
}

// Compares with wrapModeName, so both directions share one spelling; `out` is unchanged on
// failure.
bool parseWrapMode(std::string_view text, WrapMode& out) {
    for (WrapMode m : {WrapMode::Once, WrapMode::Loop, WrapMode::ClampForever}) {
        if (text == wrapModeName(m)) {
            out = m;
            return true;
        }
    }
    return false;
}

std::string CurveTarget::propertyName() const {
    switch (property) {
    case CurveProperty::Position:
        return "position";
    case CurveProperty::Rotation:
        return "rotation";
    case CurveProperty::Scale:
        return "scale";
    case CurveProperty::Field:
        return component + "." + field;
    }
    return {};
}

Curve& Curve::key(float time, std::initializer_list<float> keyValues) {
    times.push_back(time);
    // Exactly `channels` values are stored per key, as sample's indexing needs: missing ones
    // become 0, extra ones are dropped.
    for (int i = 0; i < channels; ++i)
        values.push_back(i < static_cast<int>(keyValues.size()) ? keyValues.begin()[i] : 0.f);
    return *this;
}

void Curve::sample(float time, float* out, bool stepped) const {
    const std::size_t n = times.size();
    // Without keys `out` is left as it was.
    if (n == 0) return;
    const auto c = static_cast<std::size_t>(channels);
    // The first key after `time`; before the first or after the last key the curve holds.
    const std::size_t next = static_cast<std::size_t>(
        std::upper_bound(times.begin(), times.end(), time) - times.begin());
    if (next == 0 || next == n || stepped) {
        const std::size_t k = next == 0 ? 0 : next - 1;
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(k * c), c, out);
        return;
    }
    const std::size_t k = next - 1;
    const float span = times[next] - times[k];
    // Between keys at 1 s and 3 s, time 1.5 gives f = 0.25, so values 10 and 20 yield 12.5.
    const float f = span > 0 ? (time - times[k]) / span : 1.f;
    const float* a = values.data() + k * c;
    const float* b = a + c;
    for (std::size_t i = 0; i < c; ++i)
        out[i] = a[i] + (b[i] - a[i]) * f;
}

// Only each curve's last key is looked at, while events are all compared and may still be
// unsorted; an empty clip gives 0.
float AnimationClip::contentLength() const {
    float end = 0;
    for (const Curve& c : curves)
        end = std::max(end, c.lastTime());
    for (const ClipEvent& e : events)
        end = std::max(end, e.time);
    return end;
}

void AnimationClip::sortEvents() {
    // Stable, so events at the same time keep the order they were added in.
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

} // namespace creak
