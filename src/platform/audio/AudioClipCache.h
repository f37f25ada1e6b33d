#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace creak {

// Clips decoded once and kept for the life of the engine. A clip is named by a path
// relative to the assets folder ("sounds/door_open.ogg"), an absolute path, or a bare
// name ("door_open") looked up as sounds/<name>.ogg, then sounds/<name>.wav.
class AudioClipCache {
  public:
    explicit AudioClipCache(std::filesystem::path assetsFolder);

    // Null when the clip cannot be loaded; the reason, naming the file, is logged once
    // and kept in error().
    std::shared_ptr<const AudioClip> get(std::string_view clip);
    std::string error(std::string_view clip) const;
    std::filesystem::path resolve(std::string_view clip) const;
    const std::filesystem::path& assetsFolder() const { return assetsFolder_; }

  private:
    struct Entry {
        std::shared_ptr<const AudioClip> clip;
        std::string error;
    };
    const Entry& load(const std::filesystem::path& path);

    std::filesystem::path assetsFolder_;
    std::map<std::string, const Entry*, std::less<>> byName_;
    std::map<std::filesystem::path, Entry> byPath_;
};

} // namespace creak
