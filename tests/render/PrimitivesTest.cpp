/*
 * Checks the built-in meshes for what the renderer relies on: complete vertex attributes, valid
 * indices, unit normals, lightmap coordinates within 0 to 1 and a consistent winding. The
 * parameterised tests run once for each shape in the table, and two more look at the box and the
 * quad alone.
 */
#include "platform/render/Primitives.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace creak {
namespace {

struct Case {
    const char* name;
    std::shared_ptr<Mesh> (*make)();
    float radius; // of the bounds
};

// The radii follow from the shapes' sizes. A unit cube has half a diagonal of sqrt(3)/2 = 0.866,
// and a cylinder of radius 0.5 and half height 1 has sqrt(0.25 + 1) = 1.118.
const Case kCases[] = {
    {"box", [] { return primitives::box(); }, 0.866f},
    {"plane", [] { return primitives::plane(); }, 7.071f},
    {"cylinder", [] { return primitives::cylinder(); }, 1.118f},
    {"sphere", [] { return primitives::sphere(); }, 0.5f},
    {"capsule", [] { return primitives::capsule(); }, 1.0f},
    {"quad", [] { return primitives::quad(); }, 0.707f},
};

class Primitive : public ::testing::TestWithParam<Case> {};

TEST_P(Primitive, HasCompleteAttributesAndValidIndices) {
    const auto m = GetParam().make();
    const std::size_t n = m->positions.size();
    ASSERT_GT(n, 0u);
    EXPECT_EQ(m->normals.size(), n);
    EXPECT_EQ(m->uv.size(), n);
    EXPECT_EQ(m->uv2.size(), n);
    ASSERT_EQ(m->indices.size() % 3, 0u);
    // Stops at the first bad index, since an index of n or more would read past the end of the
    // vertex arrays.
    for (std::uint32_t i : m->indices)
        ASSERT_LT(i, n);
    for (const glm::vec3& v : m->normals)
        EXPECT_NEAR(glm::length(v), 1, 1e-4);
    for (const glm::vec2& uv : m->uv2) {
        EXPECT_GE(uv.x, 0);
        EXPECT_LE(uv.x, 1);
        EXPECT_GE(uv.y, 0);
        EXPECT_LE(uv.y, 1);
    }
    EXPECT_NEAR(m->bounds.radius, GetParam().radius, 0.01f);
}

TEST_P(Primitive, FrontFacesAreClockwiseSeenFromOutside) {
    // In our left-handed frame the cross product of a triangle's edges points out
    // of its clockwise side: it must agree with the normals.
    const auto m = GetParam().make();
    // Counts the triangles that were really compared, so a mesh made up of slivers alone cannot
    // pass.
    int checked = 0;
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
        const std::uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
        const glm::vec3 face =
            glm::cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
        if (glm::length(face) < 1e-7f) continue; // the poles' slivers
        // The sum of the corner normals gives the direction of the whole triangle. It needs no
        // normalising, because just the sign of the dot product is used.
        const glm::vec3 normal = m->normals[a] + m->normals[b] + m->normals[c];
        ASSERT_GT(glm::dot(face, normal), 0) << "triangle " << i / 3;
        // And the normals point away from the centre (the plane's and quad's: their side).
        const glm::vec3 centre = (m->positions[a] + m->positions[b] + m->positions[c]) / 3.0f;
        const bool closed =
            std::string(GetParam().name) != "plane" && std::string(GetParam().name) != "quad";
        // For a closed shape around the origin, the triangle's centre serves as the outward
        // direction. A centre at almost zero length has no direction to compare with.
        if (closed && glm::length(centre) > 1e-4f) {
            ASSERT_GT(glm::dot(centre, normal), 0) << "triangle " << i / 3;
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(All, Primitive, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Primitives, BoxFacesHaveTheirOwnLightmapCells) {
    const auto m = primitives::box();
    for (int f = 0; f < 6; ++f)
        for (int g = f + 1; g < 6; ++g) {
            // Takes the first vertex of each face, which relies on the box storing its faces one
            // after another with four vertices each: face 2 starts at vertex 8.
            const glm::vec2 a = m->uv2[std::size_t(f) * 4], b = m->uv2[std::size_t(g) * 4];
            EXPECT_GT(glm::length(a - b), 0.1f) << f << " and " << g;
        }
}

TEST(Primitives, QuadFacesACameraLookingAlongZ) {
    const auto m = primitives::quad();
    // A camera looking along +Z sees surfaces that face back towards it, so the quad's normal has
    // to be -Z.
    EXPECT_EQ(m->normals[0], glm::vec3(0, 0, -1));
}

} // namespace
} // namespace creak
