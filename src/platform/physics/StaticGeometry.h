#pragma once

#include "platform/core/Layers.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace creak {

class Scene;

struct TriangleSoup {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
};

// World-space triangles of every active, enabled, non-trigger collider with no rigid body
// (or a kinematic one) whose layer is in layerMask; boxes, spheres and capsules tessellated.
// Character capsules are never included. Winding: for a triangle (a, b, c), the normal
// cross(b - a, c - a) points out of the solid (the top face of a floor gives +y), which is
// counter-clockwise seen from outside in a right-handed frame.
TriangleSoup gatherStaticGeometry(const Scene& scene, unsigned layerMask = layers::kAll);

} // namespace creak
