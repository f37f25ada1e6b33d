#pragma once

#include "platform/audio/WavFile.h"

namespace creak {

// An Ogg Vorbis stream decoded whole to 16-bit samples.
DecodeResult decodeVorbis(std::span<const std::uint8_t> bytes, std::string name);

} // namespace creak
