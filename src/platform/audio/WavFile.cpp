/*
 * Reads and writes WAVE data byte by byte in little-endian order, independent of the machine's
 * own. decodeWav() walks the chunk list, lets readFormat() vet the format chunk and builds the
 * clip at the first data chunk, so the format has to come first; other chunks are skipped.
 * writeWav() assembles the whole file in memory and writes it in one go.
 */
#include "platform/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <optional>

namespace creak {

namespace {

std::uint32_t read32(const std::uint8_t* p) {
    // The top byte is widened to unsigned first, since shifting an int of 128 or more by 24 would
    // reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xFFFE;

// The "fmt " chunk, or an error text.
std::optional<Format> readFormat(std::span<const std::uint8_t> chunk, std::string& error) {
    if (chunk.size() < 16) {
        error = "the format chunk is too short";
        return std::nullopt;
    }
    std::uint16_t tag = read16(&chunk[0]);
    // An extensible header carries the real format tag in its sub-format GUID.
    if (tag == kExtensible && chunk.size() >= 26) tag = read16(&chunk[24]);
    // A rate beyond the int range turns negative in the cast and is then refused by the range
    // check below.
    Format f{read16(&chunk[2]), static_cast<int>(read32(&chunk[4])), read16(&chunk[14])};
    if (tag != kPcm) {
        error = "only PCM samples are supported (format tag " + std::to_string(tag) + ")";
    } else if (f.bits != 16) {
        error = "only 16-bit samples are supported (found " + std::to_string(f.bits) + "-bit)";
    } else if (f.channels != 1 && f.channels != 2) {
        error = "only mono and stereo are supported (found " + std::to_string(f.channels) +
                " channels)";
    } else if (f.sampleRate <= 0 || f.sampleRate > 384000) {
        error = "the sample rate " + std::to_string(f.sampleRate) + " is not valid";
    } else {
        return f;
    }
    return std::nullopt;
}

void put32(std::string& out, std::uint32_t v) {
    // Low byte first: 44100, which is 0xAC44, becomes 44 AC 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

} // namespace

DecodeResult decodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return {nullptr, "not a RIFF WAVE file"};
    std::optional<Format> format;
    std::string error;
    // Chunks begin after "RIFF", a 4-byte size and "WAVE". The walk is bounded by the bytes really
    // present, and fewer than 8 left over, too few for a chunk header, end it.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* head = bytes.data() + at;
        const std::size_t size = read32(head + 4);
        const std::size_t body = at + 8;
        // Written as a subtraction so that a huge size cannot wrap around; the loop condition
        // ensures that body is at most bytes.size().
        if (size > bytes.size() - body)
            return {nullptr, "the \"" + std::string(reinterpret_cast<const char*>(head), 4) +
                                 "\" chunk at byte " + std::to_string(at) +
                                 " runs past the end of the file"};
        const auto chunk = bytes.subspan(body, size);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            format = readFormat(chunk, error);
            if (!format) return {nullptr, error};
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!format) return {nullptr, "the data chunk comes before the format chunk"};
            const std::size_t frameBytes = 2 * static_cast<std::size_t>(format->channels);
            // Dividing first drops an incomplete last frame: 10 bytes of stereo give 10 / 4 = 2
            // frames, so 4 samples.
            std::vector<std::int16_t> samples(size / frameBytes * format->channels);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(read16(&chunk[2 * i]));
            return {std::make_shared<AudioClip>(std::move(name), format->channels,
                                                format->sampleRate, std::move(samples)),
                    {}};
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return {nullptr, format ? "there is no data chunk" : "there is no format chunk"};
}

bool writeWav(const std::filesystem::path& path, int channels, int sampleRate,
              std::span<const std::int16_t> samples, std::string& error) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes of tag and size, hence 36 of the 44 header bytes
    // plus the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, kPcm);
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, followed by bytes per frame: 48000 Hz stereo gives 192000 and 4.
    put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : samples)
        put16(out, static_cast<std::uint16_t>(s));
    std::ofstream file(path, std::ios::binary);
    // A file that could not be opened is caught here as well, since writing to the failed stream
    // fails.
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace creak
