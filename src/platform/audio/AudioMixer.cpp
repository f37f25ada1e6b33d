/*
 * Stores decibel volumes for the master and the named groups and converts them to linear gains
 * when a gain is asked for, so both go through one conversion with one silence floor.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/core/Log.h"

#include <cmath>

namespace creak {

namespace {
constexpr std::string_view kVolume = "Volume";
}

bool AudioMixer::setFloat(std::string_view parameter, float decibels) {
    if (parameter != kVolume) {
        log::warn("the audio mixer has no parameter \"" + std::string(parameter) + "\"");
        return false;
    }
    masterDb_ = decibels;
    return true;
}

bool AudioMixer::getFloat(std::string_view parameter, float& decibels) const {
    if (parameter != kVolume) return false;
    decibels = masterDb_;
    return true;
}

float AudioMixer::groupGain(std::string_view group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : decibelsToGain(it->second);
}

float AudioMixer::decibelsToGain(float decibels) {
    if (!(decibels > kSilentDb)) return 0; // also NaN
    // Twenty decibels are a factor of ten in amplitude: -20 gives 0.1 and -6 about 0.5.
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace creak
