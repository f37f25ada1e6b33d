#pragma once

#include "platform/core/Color.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace creak {

// A sphere around the mesh in its own space, for culling and light choice.
struct Bounds {
    glm::vec3 center{0};
    float radius = 0;
};

// Triangles with normals, a texture UV set and a second UV set for light maps.
// Submeshes are index ranges, drawn each with the renderer's material of the same
// index. Whoever draws it uploads it again when `version` changes.
struct Mesh {
    struct Submesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec2> uv2; // light-map coordinates; empty reads as `uv`
    std::vector<Color> colors;  // empty reads as white
    std::vector<std::uint32_t> indices;
    std::vector<Submesh> submeshes; // empty: one submesh over all indices
    Bounds bounds;
    std::uint32_t version = 0;

    std::size_t triangleCount() const { return indices.size() / 3; }
    std::size_t submeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
    Submesh submesh(std::size_t i) const;
    // Recomputes `bounds` and bumps `version`; call after changing the arrays.
    void finish();
    // Smooth normals from the triangles, for meshes that come without them.
    void computeNormals();
};

} // namespace creak
