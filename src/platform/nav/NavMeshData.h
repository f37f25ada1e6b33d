#pragma once

#include "platform/nav/NavBuildSettings.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace creak {

// The costly part of a navigation mesh build: the voxelised layers of every tile,
// from which the mesh (and every re-carving of it) is made quickly. This is what the
// disk cache keeps.
struct NavMeshData {
    // Bumped whenever the layout of the bytes or of the layers changes.
    static constexpr std::uint32_t kFormatVersion = 1;

    NavBuildSettings settings;
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};
    int tilesX = 0;
    int tilesZ = 0;
    std::vector<std::vector<std::uint8_t>> layers; // opaque, one per tile layer

    // A self-checking byte image: header, key, contents and a checksum.
    std::vector<std::uint8_t> serialize(std::uint64_t key) const;
    // Empty (with the reason in `error`) for bytes that are damaged, of another
    // format, or made for another key.
    static std::optional<NavMeshData> deserialize(std::span<const std::uint8_t> bytes,
                                                  std::uint64_t key, std::string& error);
};

// 64-bit FNV-1a, for cache keys and checksums.
std::uint64_t hashBytes(const void* data, std::size_t size,
                        std::uint64_t seed = 14695981039346656037ull);

} // namespace creak
