#pragma once

#include <map>
#include <string>
#include <string_view>

namespace creak {

// The game's one mixer: a master group whose volume is the exposed parameter
// "Volume", and optional named output groups under it. Volumes are in decibels:
// 0 is unity, -80 and below is silence.
class AudioMixer {
  public:
    static constexpr float kSilentDb = -80;

    // False (with a warning) for a parameter the mixer does not expose.
    bool setFloat(std::string_view parameter, float decibels);
    bool getFloat(std::string_view parameter, float& decibels) const;

    void setGroupVolume(const std::string& group, float decibels) { groups_[group] = decibels; }
    float masterGain() const { return decibelsToGain(masterDb_); }
    // The gain of an output group; an unknown or empty group is unity.
    float groupGain(std::string_view group) const;

    static float decibelsToGain(float decibels);

  private:
    float masterDb_ = 0;
    std::map<std::string, float, std::less<>> groups_;
};

} // namespace creak
