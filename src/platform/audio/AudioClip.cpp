/*
 * Takes over decoded samples unchecked; channels and sampleRate must not be zero, since frames()
 * and length() divide by them.
 */
#include "platform/audio/AudioClip.h"

namespace creak {

AudioClip::AudioClip(std::string name, int channels, int sampleRate,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate),
      samples_(std::move(samples)) {}

} // namespace creak
