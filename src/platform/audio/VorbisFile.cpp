/*
 * Decodes a whole stream in memory with one stb_vorbis call and turns its C results into an
 * AudioClip or an error text.
 */
#include "platform/audio/VorbisFile.h"

#include <cstdlib>
#include <limits>

// libstb carries the decoder itself; this is only its declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace creak {

DecodeResult decodeVorbis(std::span<const std::uint8_t> bytes, std::string name) {
    // The decoder takes the length as an int, so a larger size would be cut by the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return {nullptr, "the file is too large"};
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &rate, &output);
    if (frames < 0 || !output) {
        std::free(output);
        return {nullptr, "not a readable Ogg Vorbis stream"};
    }
    if (channels != 1 && channels != 2) {
        std::free(output);
        return {nullptr, "only mono and stereo are supported (found " + std::to_string(channels) +
                             " channels)"};
    }
    // The decoder counts frames per channel, so 44100 stereo frames are 88200 interleaved values.
    // They are copied because the decoder's buffer comes from malloc and is freed here.
    std::vector<std::int16_t> samples(output, output + static_cast<std::size_t>(frames) * channels);
    std::free(output);
    return {std::make_shared<AudioClip>(std::move(name), channels, rate, std::move(samples)), {}};
}

} // namespace creak
