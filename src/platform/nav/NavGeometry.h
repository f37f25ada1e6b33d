#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace creak {

// World-space triangles the navigation mesh is built from. A triangle's front side is
// where (b - a) x (c - a) points; only front faces that point up within the slope
// limit are walkable, everything else only blocks.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
};

} // namespace creak
