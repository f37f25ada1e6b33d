/*
 * Resolves clip names to files, decodes them and remembers the outcome at two levels. byName_ maps
 * the name as asked for to an entry, and byPath_ owns the entries, so different spellings of one
 * file share one decoded clip. Failures are remembered like successes, so a file that was missing
 * is not tried again.
 */
#include "platform/audio/AudioClipCache.h"

#include "platform/audio/VorbisFile.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace creak {

namespace fs = std::filesystem;

AudioClipCache::AudioClipCache(fs::path assetsFolder) : assetsFolder_(std::move(assetsFolder)) {}

fs::path AudioClipCache::resolve(std::string_view clip) const {
    const fs::path given(clip);
    // A name containing a dot counts as a path: "door.v2" is looked up as it stands, without the
    // sounds folder or an added extension.
    if (given.has_extension()) return given.is_absolute() ? given : assetsFolder_ / given;
    const fs::path ogg = assetsFolder_ / "sounds" / (std::string(clip) + ".ogg");
    std::error_code ec;
    if (fs::exists(ogg, ec)) return ogg;
    const fs::path wav = assetsFolder_ / "sounds" / (std::string(clip) + ".wav");
    // With neither file present the .ogg path is returned, so that is the one the error names.
    return fs::exists(wav, ec) ? wav : ogg;
}

std::shared_ptr<const AudioClip> AudioClipCache::get(std::string_view clip) {
    auto it = byName_.find(clip);
    // Keeping a pointer is sound because std::map does not move its elements when others are
    // inserted.
    if (it == byName_.end()) it = byName_.emplace(std::string(clip), &load(resolve(clip))).first;
    return it->second->clip;
}

// Also empty for a clip that get() has not been asked for yet; this call loads nothing.
std::string AudioClipCache::error(std::string_view clip) const {
    auto it = byName_.find(clip);
    return it == byName_.end() ? std::string() : it->second->error;
}

const AudioClipCache::Entry& AudioClipCache::load(const fs::path& path) {
    // Normalizing makes "sounds/../sounds/a.ogg" and "sounds/a.ogg" the same key.
    const fs::path key = path.lexically_normal();
    if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
    Entry& entry = byPath_[key];
    std::ifstream file(key, std::ios::binary);
    std::string reason;
    if (!file) {
        std::error_code ec;
        reason = fs::exists(key, ec) ? "cannot be opened" : "no such file";
    } else {
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                              std::istreambuf_iterator<char>());
        const std::string name = key.stem().string();
        DecodeResult decoded;
        // The leading bytes choose the decoder, not the extension, so a WAV file named .ogg still
        // reaches decodeWav().
        if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
            decoded = decodeVorbis(bytes, name);
        else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
            decoded = decodeWav(bytes, name);
        else
            decoded.error = "neither an Ogg Vorbis nor a WAV file";
        entry.clip = std::move(decoded.clip);
        reason = std::move(decoded.error);
    }
    if (!entry.clip) {
        entry.error = "audio clip " + key.string() + ": " + reason;
        log::error(entry.error);
    }
    return entry;
}

} // namespace creak
