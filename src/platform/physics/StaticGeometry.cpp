/*
 * Collects the colliders that the simulation does not move into one list of world-space triangles.
 * Each collider passes the filters in gatherStaticGeometry and is then handled by kind: meshes and
 * hulls are copied through the full local-to-world matrix, while boxes, spheres and capsules are
 * scaled first, then tessellated through a SoupWriter that applies position and rotation. All of
 * them append to the same soup, so indices count from its start and not from the start of a
 * collider.
 */
#include "platform/physics/StaticGeometry.h"

#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace creak {
namespace {

constexpr int kSegments = 16; // around the axis
constexpr int kRings = 4;     // per hemisphere, pole to equator

// Appends triangles in world space; `local` points are in the collider's frame.
class SoupWriter {
  public:
    SoupWriter(TriangleSoup& soup, const glm::vec3& position, const glm::quat& rotation)
        : soup_(soup), position_(position), rotation_(rotation) {}

    std::uint32_t vertex(const glm::vec3& local) {
        soup_.vertices.push_back(position_ + rotation_ * local);
        return static_cast<std::uint32_t>(soup_.vertices.size() - 1);
    }

    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = soup_.vertices;
        // The cross product's length is twice the area, so this drops collapsed triangles. The
        // rings at the poles of a sphere rely on it.
        if (glm::length(glm::cross(v[b] - v[a], v[c] - v[a])) < 1e-9f) return;
        soup_.indices.insert(soup_.indices.end(), {a, b, c});
    }

  private:
    TriangleSoup& soup_;
    glm::vec3 position_;
    glm::quat rotation_;
};

void addBox(SoupWriter& out, const ShapeDesc& d) {
    // Each face: its normal n and two tangents with cross(u, v) == n.
    static const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    // The signs in n, u and v pick a corner. For size (2, 4, 6), half is (1, 2, 3), and the first
    // corner of the top face is (-1, 2, -3).
    const glm::vec3 half = d.size * 0.5f;
    for (const auto& [n, u, v] : faces) {
        const std::uint32_t a = out.vertex(d.center + half * (n - u - v));
        const std::uint32_t b = out.vertex(d.center + half * (n + u - v));
        const std::uint32_t c = out.vertex(d.center + half * (n + u + v));
        const std::uint32_t e = out.vertex(d.center + half * (n - u + v));
        out.triangle(a, b, c);
        out.triangle(a, c, e);
    }
}

// A sphere split at its equator into two hemispheres `halfLength` above and below the
// centre along the capsule axis; a sphere is the case halfLength == 0.
void addRounded(SoupWriter& out, const ShapeDesc& d, float radius, float halfLength) {
    // Turns the y-aligned grid onto the capsule's axis (proper rotations keep the winding).
    auto onAxis = [&](const glm::vec3& p) {
        if (d.direction == 0) return glm::vec3(p.y, -p.x, p.z);
        if (d.direction == 2) return glm::vec3(p.x, -p.z, p.y);
        return p;
    };
    std::vector<std::vector<std::uint32_t>> rings;
    // A capsule repeats the equator ring, once per hemisphere, with the side wall between.
    const int equators = halfLength > 0 ? 2 : 1;
    // A sphere has 9 rings, steps 0 to 8. A capsule has 10: rings 4 and 5 are both step 4, the
    // equator, at the lower and the upper offset, and the quads between them form the side wall.
    for (int i = 0; i < 2 * kRings + equators; ++i) {
        const bool top = i > kRings;
        const int step = top ? i - (equators - 1) : i;
        const float phi = -glm::half_pi<float>() + glm::pi<float>() * step / (2 * kRings);
        const float offset = top ? halfLength : -halfLength;
        std::vector<std::uint32_t> ring;
        for (int j = 0; j < kSegments; ++j) {
            const float a = glm::two_pi<float>() * j / kSegments;
            // The pole is set exactly, as the cosine of a rounded half pi is not quite zero. All
            // 16 of its points then coincide, and the writer drops one triangle of each quad
            // there.
            const bool pole = step == 0 || step == 2 * kRings;
            const float across = pole ? 0 : std::cos(phi);
            const glm::vec3 dir(across * std::cos(a), pole ? (step == 0 ? -1 : 1) : std::sin(phi),
                                across * std::sin(a));
            ring.push_back(out.vertex(d.center + onAxis(dir * radius + glm::vec3(0, offset, 0))));
        }
        rings.push_back(std::move(ring));
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
        for (int j = 0; j < kSegments; ++j) {
            // The last segment joins back to the first: after 15 comes 0.
            const int k = (j + 1) % kSegments;
            const std::uint32_t a = rings[i][j], b = rings[i][k];
            const std::uint32_t c = rings[i + 1][k], e = rings[i + 1][j];
            out.triangle(a, e, c);
            out.triangle(a, c, b);
        }
}

void addMesh(TriangleSoup& soup, const ShapeDesc& d, const Transform& t) {
    const glm::mat4& m = t.localToWorld();
    // Mesh indices start at zero, so they are shifted past the vertices already in the soup.
    const auto base = static_cast<std::uint32_t>(soup.vertices.size());
    for (const glm::vec3& v : *d.vertices)
        soup.vertices.emplace_back(m * glm::vec4(v + d.center, 1));
    const auto count = static_cast<int>(d.vertices->size());
    const std::vector<int>& tris = *d.triangles;
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        // The range is checked before the shift. A bad index would otherwise point into another
        // collider's vertices or past the end, so the whole triangle is skipped.
        if (tris[i] < 0 || tris[i + 1] < 0 || tris[i + 2] < 0) continue;
        if (tris[i] >= count || tris[i + 1] >= count || tris[i + 2] >= count) continue;
        soup.indices.insert(soup.indices.end(),
                            {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
    }
}

bool isStatic(const Collider& c) {
    // A character controller is a Collider too, but it moves without a Rigidbody, so the test
    // below would take it for fixed.
    if (dynamic_cast<const CharacterController*>(&c)) return false;
    const Rigidbody* body = c.object().getInParent<Rigidbody>();
    // A disabled body counts as none, so its colliders are included.
    return !body || !body->enabled() || body->isKinematic();
}

} // namespace

TriangleSoup gatherStaticGeometry(const Scene& scene, unsigned layerMask) {
    TriangleSoup soup;
    for (Collider* c : scene.findComponents<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger || !isStatic(*c)) continue;
        if (!(layerMask & layers::maskOf(c->object().layer()))) continue;
        const Transform& t = c->transform();
        const ShapeDesc local = c->shape();
        if (local.kind == ShapeDesc::Kind::TriangleMesh ||
            local.kind == ShapeDesc::Kind::ConvexHull) {
            addMesh(soup, local, t);
            continue;
        }
        // Scaling comes before tessellation, as the writer handles only position and rotation.
        const ShapeDesc d = local.scaled(t.lossyScale());
        SoupWriter out(soup, t.position(), t.rotation());
        if (d.kind == ShapeDesc::Kind::Box) addBox(out, d);
        if (d.kind == ShapeDesc::Kind::Sphere) addRounded(out, d, d.radius, 0);
        // The height includes both caps: height 2 and radius 0.5 leave a half length of 0.5. A
        // capsule shorter than its diameter becomes a sphere.
        if (d.kind == ShapeDesc::Kind::Capsule)
            addRounded(out, d, d.radius, std::max(0.0f, d.height * 0.5f - d.radius));
    }
    return soup;
}

} // namespace creak
