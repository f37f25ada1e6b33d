/*
 * Computes how much a positioned sound fades with distance.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>

namespace creak {

float distanceAttenuation(float distance, float minDistance, float maxDistance) {
    // The floor keeps the divisor above zero when minDistance is 0. With limits 1 and 500,
    // distance 4 gives 0.25, and beyond 500 the gain stays at 0.002.
    const float lo = std::max(minDistance, 1e-3f);
    return lo / std::clamp(distance, lo, std::max(lo, maxDistance));
}

} // namespace creak
