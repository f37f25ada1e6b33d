#pragma once

#include "platform/anim/AnimationClip.h"

#include <filesystem>
#include <string>
#include <vector>

namespace creak {

// The clips of one clip file, or the reason it was refused: "clips/bob.clip:12: unknown
// property 'postion'". A refused file gives no clips at all. The format is described in
// docs/clip-format.md.
struct ClipFileResult {
    std::vector<AnimationClip> clips;
    std::string error;

    bool ok() const { return error.empty(); }
};

// `fileName` is the name errors and the clips' sources carry.
ClipFileResult parseClipFile(const std::string& text, const std::string& fileName);
ClipFileResult loadClipFile(const std::filesystem::path& file);

} // namespace creak
