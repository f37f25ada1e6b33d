/*
 * Builds small triangle scenes for the navigation tests out of axis-aligned boxes, in metres with
 * y up. addBox turns two corners into six quads and addQuad appends each as two triangles, so a
 * scene is one growing vertex and index list, returned by value.
 */
#include "nav/NavFixtures.h"

#include <glm/geometric.hpp>

namespace creak::navtest {

namespace {

void addQuad(NavGeometry& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
             const glm::vec3& outward) {
    // Corners come in perimeter order, so swapping b and d reverses the winding and keeps the a-c
    // diagonal. addBox lists top and bottom in the same order: the product points to +y, which
    // suits the top, while the bottom gets swapped.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, d);
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    g.vertices.insert(g.vertices.end(), {a, b, c, d});
    g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

void addBox(NavGeometry& g, const glm::vec3& lo, const glm::vec3& hi) {
    const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    addQuad(g, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {0, 1, 0});
    addQuad(g, {x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {0, -1, 0});
    addQuad(g, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, {-1, 0, 0});
    addQuad(g, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0});
    addQuad(g, {x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, {0, 0, -1});
    addQuad(g, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {0, 0, 1});
}

NavGeometry roomWithWall() {
    NavGeometry g;
    addBox(g, {-10, -0.3f, -10}, {10, 0, 10});
    addBox(g, {-6, 0, -0.1f}, {10, 2.5f, 0.1f});
    return g;
}

NavGeometry roomWithIsland() {
    NavGeometry g = roomWithWall();
    addBox(g, {16, -0.3f, -2}, {20, 0, 2});
    return g;
}

NavGeometry twoDoorways() {
    NavGeometry g;
    addBox(g, {-10, -0.3f, -10}, {10, 0, 10});
    addBox(g, {-10, 0, -0.1f}, {-5.6f, 2.9f, 0.1f});
    addBox(g, {-4.4f, 0, -0.1f}, {4.4f, 2.9f, 0.1f});
    addBox(g, {5.6f, 0, -0.1f}, {10, 2.9f, 0.1f});
    return g;
}

NavGeometry stepUp(float height) {
    NavGeometry g;
    addBox(g, {-6, -0.3f, -3}, {6, 0, 3});
    addBox(g, {2, 0, -2}, {6, height, 2});
    return g;
}

NavGeometry twoStoreys() {
    NavGeometry g;
    for (float y : {0.0f, 4.0f}) {
        const bool upper = y > 0;
        // The upper floor leaves a stairwell open over the ramp (x -20..-16, z < 8).
        addBox(g, {upper ? -16.0f : -20.0f, y - 0.3f, -20}, {20, y, 20});
        if (upper) addBox(g, {-20, y - 0.3f, 8}, {-16, y, 20});
        for (int row = -2; row <= 2; ++row) {
            const float z = float(row) * 8;
            // The two pieces leave a corridor at x -1..1. A ground-floor wall ends at 3.6, just
            // under the upper slab's underside at 3.7.
            addBox(g, {-12, y, z - 0.1f}, {-1, y + 3.6f, z + 0.1f});
            addBox(g, {1, y, z - 0.1f}, {16, y + 3.6f, z + 0.1f});
        }
    }
    // The ramp climbs 4 m over 12 m northward inside the stairwell, to the upper floor.
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    // This quad skips addQuad's winding check, so its order must itself face up: (0, 4, 12) x (4,
    // 4, 12) = (0, 48, -16).
    g.vertices.insert(g.vertices.end(), {{-20, 0, -4}, {-20, 4, 8}, {-16, 4, 8}, {-16, 0, -4}});
    g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    return g;
}

} // namespace creak::navtest
