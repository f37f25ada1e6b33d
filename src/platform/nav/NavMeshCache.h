#pragma once

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshData.h"

#include <filesystem>
#include <optional>

namespace creak {

// Built navigation data on disk, one file per key. The key hashes the input geometry
// and the build settings, so changed geometry never meets an old file; a file that
// does not check out (damaged, truncated, older format) is ignored and replaced.
class NavMeshCache {
  public:
    explicit NavMeshCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // $XDG_CACHE_HOME/creakhouse, else ~/.cache/creakhouse; empty when neither is set.
    static std::filesystem::path defaultDirectory();
    static std::uint64_t keyOf(const NavGeometry& geometry, const NavBuildSettings& settings);

    const std::filesystem::path& directory() const { return directory_; }
    std::filesystem::path fileFor(std::uint64_t key) const;

    // Empty when there is no usable file; a damaged one is reported and removed.
    std::optional<NavMeshData> load(std::uint64_t key) const;
    // Written to a temporary file first and renamed, so a crash never leaves half a file.
    bool store(std::uint64_t key, const NavMeshData& data) const;

  private:
    std::filesystem::path directory_;
};

} // namespace creak
