/*
 * Fills a name-keyed map with immutable, shared clips and answers lookups from it. add() and
 * loadFile() both go through addAll(), which refuses a taken name before it inserts anything, and
 * they log the error it returns. loadFolder() runs loadFile() on one file after another, so one
 * refused file does not stop the rest. Clips are handed out as shared pointers, so a holder keeps
 * its clip alive independently of the map.
 */
#include "platform/anim/ClipLibrary.h"

#include "platform/anim/ClipFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace creak {

ClipLibrary& ClipLibrary::forEngine(Engine& engine) {
    if (ClipLibrary* existing = engine.backend<ClipLibrary>()) return *existing;
    return engine.setBackend(std::make_shared<ClipLibrary>());
}

namespace {
std::string where(const AnimationClip& clip) {
    return clip.source.empty() ? std::string("code") : clip.source;
}
} // namespace

bool ClipLibrary::add(AnimationClip clip) {
    const std::string error = addAll({std::move(clip)});
    if (!error.empty()) log::error(error);
    return error.empty();
}

// Checks the names against the library first and inserts second, so a conflict leaves the map
// unchanged. The names within `clips` must already differ, because emplace would silently drop a
// repeat; parseClipFile() refuses a file that has one.
std::string ClipLibrary::addAll(std::vector<AnimationClip> clips) {
    for (const AnimationClip& clip : clips)
        if (auto taken = find(clip.name))
            return where(clip) + ": clip '" + clip.name + "' is already defined at " +
                   where(*taken);
    for (AnimationClip& clip : clips) {
        // Copied beforehand because the key and the moved clip are arguments of one call, whose
        // evaluation order is not fixed.
        std::string name = clip.name;
        clips_.emplace(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)));
    }
    return {};
}

std::string ClipLibrary::loadFile(const std::filesystem::path& file) {
    ClipFileResult result = loadClipFile(file);
    std::string error = result.ok() ? addAll(std::move(result.clips)) : result.error;
    if (!error.empty()) log::error(error);
    return error;
}

std::vector<std::string> ClipLibrary::loadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    std::error_code entryError; // an unreadable entry is skipped, not the folder
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file(entryError) && it->path().extension() == ".clip")
            files.push_back(it->path());
    // An error part way through the listing ends here too, before any file has been loaded.
    if (ec) {
        const std::string error = folder.string() + ": cannot be read (" + ec.message() + ")";
        log::error(error);
        return {error};
    }
    // Directory order is unspecified. Sorting makes name conflicts repeatable: if a.clip and
    // b.clip both define one name, a.clip is kept and b.clip refused.
    std::sort(files.begin(), files.end());
    std::vector<std::string> errors;
    for (const auto& file : files)
        if (std::string error = loadFile(file); !error.empty()) errors.push_back(std::move(error));
    return errors;
}

std::shared_ptr<const AnimationClip> ClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const AnimationClip>> ClipLibrary::clips() const {
    std::vector<std::shared_ptr<const AnimationClip>> out;
    for (const auto& [name, clip] : clips_)
        out.push_back(clip);
    return out;
}

std::string describeClips(const std::vector<std::shared_ptr<const AnimationClip>>& clips) {
    std::string out;
    for (const auto& clip : clips) {
        char length[32];
        // %g rounds to six significant digits, so the float 1.2 prints as "1.2 s" without its
        // binary rounding error.
        std::snprintf(length, sizeof length, "%g s", static_cast<double>(clip->length));
        out += clip->name + "  " + length + "  " + wrapModeName(clip->wrapMode) + "  " +
               where(*clip) + "\n";
    }
    return out;
}

} // namespace creak
