#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace creak {

// Decoded sound: interleaved signed 16-bit samples, one or two channels. Clips are
// immutable once made and shared between every source that plays them.
class AudioClip {
  public:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / sampleRate_; }

  private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
};

} // namespace creak
