/*
 * Stores built navigation data in files named by a 64-bit key, which keyOf derives and load and
 * store take. Trouble with a file is logged and reported as an empty result or false, so the
 * caller can go on with freshly built data.
 */
#include "platform/nav/NavMeshCache.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace creak {

namespace fs = std::filesystem;

namespace {
// Far above any house's mesh; a bigger file is not one of ours.
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t(1) << 30;
} // namespace

fs::path NavMeshCache::defaultDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return fs::path(xdg) / "creakhouse";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "creakhouse";
    return {};
}

// Each hash is the seed of the next, so the order of the steps is part of the key. The settings
// are hashed as raw memory, which works because their fields leave no padding; padding bytes could
// make equal settings give different keys.
std::uint64_t NavMeshCache::keyOf(const NavGeometry& geometry, const NavBuildSettings& settings) {
    std::uint64_t h = hashBytes(&NavMeshData::kFormatVersion, sizeof NavMeshData::kFormatVersion);
    h = hashBytes(&settings, sizeof settings, h);
    // The counts mark where vertices end and indices begin, so the same bytes split differently
    // are different input.
    const std::uint64_t counts[2] = {geometry.vertices.size(), geometry.indices.size()};
    h = hashBytes(counts, sizeof counts, h);
    h = hashBytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(glm::vec3), h);
    return hashBytes(geometry.indices.data(), geometry.indices.size() * sizeof(std::uint32_t), h);
}

fs::path NavMeshCache::fileFor(std::uint64_t key) const {
    char name[32];
    // Always 16 hex digits, so the name takes 28 characters and its terminator and fits the
    // buffer.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return directory_ / name;
}

std::optional<NavMeshData> NavMeshCache::load(std::uint64_t key) const {
    const fs::path file = fileFor(key);
    std::ifstream in(file, std::ios::binary);
    // A missing file is the ordinary first run and gets no warning.
    if (!in) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    std::string error;
    std::vector<std::uint8_t> bytes;
    // Checked before the resize, so an oversized file never causes a huge allocation.
    if (ec || size > kMaxFileSize) {
        error = "cannot be read whole";
    } else {
        bytes.resize(size);
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        if (in.gcount() != std::streamsize(bytes.size())) error = "read error";
    }
    std::optional<NavMeshData> data;
    if (error.empty()) data = NavMeshData::deserialize(bytes, key, error);
    if (!data) {
        log::warn("navigation cache " + file.string() + ": " + error + "; rebuilding");
        // Removed so that the next load does not stumble over it again; a failure to remove it is
        // ignored.
        fs::remove(file, ec);
    }
    return data;
}

bool NavMeshCache::store(std::uint64_t key, const NavMeshData& data) const {
    const fs::path file = fileFor(key);
    // Lies beside the final file, so the rename stays within one file system. The process id keeps
    // two running games from writing to the same temporary file.
    const fs::path temp = file.string() + ".tmp" + std::to_string(::getpid());
    std::error_code ec;
    fs::create_directories(directory_, ec);
    const std::vector<std::uint8_t> bytes = data.serialize(key);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Writes are buffered, so an error such as a full disk may show only at the flush. A
        // directory that could not be created also ends up here.
        if (!out.flush()) {
            log::warn("navigation cache " + temp.string() + ": cannot write");
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        log::warn("navigation cache " + file.string() + ": " + ec.message());
        // Reuses ec, so the message has to be logged first.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace creak
