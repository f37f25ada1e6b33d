#pragma once

#include "platform/anim/AnimationClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace creak {

class Engine;

// Clips by name. A scene has one (AnimationSystem::library()) and the engine may
// have one shared by every scene (forEngine); an Animation looks in its scene's first.
class ClipLibrary {
  public:
    // The engine-wide library, made on first use.
    static ClipLibrary& forEngine(Engine& engine);

    // False (with one error line) when a clip of that name is there already.
    bool add(AnimationClip clip);
    // Loads every clip of a file, or none when the file is refused or one of its names
    // is taken; returns the error, empty on success, and logs it.
    std::string loadFile(const std::filesystem::path& file);
    // Every "*.clip" file of a folder, in name order; bad files are refused one by one
    // and the others kept. Returns the errors.
    std::vector<std::string> loadFolder(const std::filesystem::path& folder);

    std::shared_ptr<const AnimationClip> find(std::string_view name) const;
    std::size_t size() const { return clips_.size(); }
    // In name order.
    std::vector<std::shared_ptr<const AnimationClip>> clips() const;

  private:
    std::string addAll(std::vector<AnimationClip> clips);
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

// One line per clip: "HouseDoorOpen  1.2 s  once  doors.clip:3".
std::string describeClips(const std::vector<std::shared_ptr<const AnimationClip>>& clips);

} // namespace creak
