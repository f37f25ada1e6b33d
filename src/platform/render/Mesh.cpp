/*
 * Derives a mesh's bounding sphere and smooth normals from its arrays; computeNormals() leaves
 * `version` alone, so finish() has to follow it.
 */
#include "platform/render/Mesh.h"

#include <glm/geometric.hpp>

namespace creak {

// With a submesh list, `i` must be below submeshCount(); without one it is ignored.
Mesh::Submesh Mesh::submesh(std::size_t i) const {
    if (submeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    return submeshes[i];
}

void Mesh::finish() {
    glm::vec3 lo(0), hi(0);
    // Starting from a real vertex keeps the origin out of the box: x from 2 to 4 gives centre 3,
    // radius 1.
    if (!positions.empty()) lo = hi = positions[0];
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.radius = 0;
    for (const glm::vec3& p : positions)
        bounds.radius = glm::max(bounds.radius, glm::length(p - bounds.center));
    ++version;
}

void Mesh::computeNormals() {
    normals.assign(positions.size(), glm::vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = positions[indices[i]];
        const glm::vec3& b = positions[indices[i + 1]];
        const glm::vec3& c = positions[indices[i + 2]];
        // Front faces wind clockwise seen from outside in our left-handed frame.
        const glm::vec3 n = glm::cross(b - a, c - a);
        // `n` is as long as twice the triangle's area, so larger triangles weigh more.
        for (int k = 0; k < 3; ++k)
            normals[indices[i + k]] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

} // namespace creak
