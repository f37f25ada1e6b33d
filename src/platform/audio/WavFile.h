#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace creak {

// A decoded clip or the reason there is none (the file's name is added by the caller).
struct DecodeResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
};

// RIFF WAVE with 16-bit PCM samples, mono or stereo.
DecodeResult decodeWav(std::span<const std::uint8_t> bytes, std::string name);

// Writes 16-bit PCM; false with `error` set when the file cannot be written.
bool writeWav(const std::filesystem::path& path, int channels, int sampleRate,
              std::span<const std::int16_t> samples, std::string& error);

} // namespace creak
