#include "platform/render/Primitives.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace creak::primitives {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::uint32_t addVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// A quad from corner `o` along `u` (rightwards seen from outside) and `v` (upwards),
// wound clockwise as its viewer sees it. UV v = 0 is the top of a texture.
void addQuad(Mesh& m, glm::vec3 o, glm::vec3 u, glm::vec3 v) {
    const glm::vec3 n = glm::normalize(glm::cross(v, u));
    const std::uint32_t a = addVertex(m, o, n, {0, 1});
    const std::uint32_t b = addVertex(m, o + v, n, {0, 0});
    const std::uint32_t c = addVertex(m, o + u + v, n, {1, 0});
    const std::uint32_t d = addVertex(m, o + u, n, {1, 1});
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Grid surfaces are generated without caring for their winding; this turns every
// triangle so that its front (clockwise side) agrees with its vertex normals.
void orientByNormals(Mesh& m) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        std::uint32_t* t = &m.indices[i];
        const glm::vec3 face = glm::cross(m.positions[t[1]] - m.positions[t[0]],
                                          m.positions[t[2]] - m.positions[t[0]]);
        const glm::vec3 n = m.normals[t[0]] + m.normals[t[1]] + m.normals[t[2]];
        if (glm::dot(face, n) < 0) std::swap(t[1], t[2]);
    }
}

// (cols+1) x (rows+1) vertices from `at(s, t)`, s and t in 0..1, joined into quads.
template <class F> void addGrid(Mesh& m, int cols, int rows, F at) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            const float s = float(c) / float(cols), t = float(r) / float(rows);
            const auto [p, n] = at(s, t);
            addVertex(m, p, n, {s, 1 - t});
        }
    const auto w = static_cast<std::uint32_t>(cols + 1);
    for (std::uint32_t r = 0; r < std::uint32_t(rows); ++r)
        for (std::uint32_t c = 0; c < std::uint32_t(cols); ++c) {
            const std::uint32_t i = base + r * w + c;
            m.indices.insert(m.indices.end(), {i, i + w, i + w + 1, i, i + w + 1, i + 1});
        }
}

struct PointNormal {
    glm::vec3 p, n;
};

// Around Y: angle a in radians, 0 at +Z, turning towards +X.
glm::vec3 around(float a) {
    return {std::sin(a), 0, std::cos(a)};
}

std::shared_ptr<Mesh> finished(std::shared_ptr<Mesh> m, const char* name) {
    orientByNormals(*m);
    if (m->uv2.empty()) m->uv2 = m->uv;
    m->name = name;
    m->finish();
    return m;
}

void addDisc(Mesh& m, float y, float radius, int segments, bool up) {
    const glm::vec3 n(0, up ? 1 : -1, 0);
    const std::uint32_t centre = addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const glm::vec3 d = around(2 * kPi * float(i) / float(segments));
        addVertex(m, glm::vec3(0, y, 0) + d * radius, n, {0.5f + d.x * 0.5f, 0.5f - d.z * 0.5f});
    }
    for (int i = 0; i < segments; ++i)
        m.indices.insert(m.indices.end(),
                         {centre, centre + 1 + std::uint32_t(i), centre + 2 + std::uint32_t(i)});
}

} // namespace

std::shared_ptr<Mesh> box() {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    // Each face: corner, rightwards, upwards, as seen from outside.
    const glm::vec3 faces[6][3] = {{{-h, -h, -h}, {1, 0, 0}, {0, 1, 0}},  // front (-Z)
                                   {{h, -h, h}, {-1, 0, 0}, {0, 1, 0}},   // back (+Z)
                                   {{h, -h, -h}, {0, 0, 1}, {0, 1, 0}},   // right (+X)
                                   {{-h, -h, h}, {0, 0, -1}, {0, 1, 0}},  // left (-X)
                                   {{-h, h, -h}, {1, 0, 0}, {0, 0, 1}},   // top (+Y)
                                   {{-h, -h, h}, {1, 0, 0}, {0, 0, -1}}}; // bottom (-Y)
    for (int f = 0; f < 6; ++f) {
        addQuad(*m, faces[f][0], faces[f][1], faces[f][2]);
        const glm::vec2 cell(float(f % 3) / 3.0f, float(f / 3) / 2.0f);
        for (int k = 0; k < 4; ++k) {
            // A small margin keeps light-map filtering inside the face's cell.
            const glm::vec2 uv = m->uv[m->uv.size() - 4 + std::size_t(k)];
            m->uv2.push_back(cell + (glm::vec2(0.02f) + uv * 0.96f) * glm::vec2(1 / 3.0f, 0.5f));
        }
    }
    return finished(m, "Cube");
}

std::shared_ptr<Mesh> plane(float size, int subdivisions) {
    auto m = std::make_shared<Mesh>();
    const int n = subdivisions < 1 ? 1 : subdivisions;
    addGrid(*m, n, n, [&](float s, float t) {
        return PointNormal{{(s - 0.5f) * size, 0, (t - 0.5f) * size}, {0, 1, 0}};
    });
    return finished(m, "Plane");
}

std::shared_ptr<Mesh> cylinder(int segments) {
    auto m = std::make_shared<Mesh>();
    addGrid(*m, segments, 1, [&](float s, float t) {
        const glm::vec3 d = around(2 * kPi * s);
        return PointNormal{d * 0.5f + glm::vec3(0, t * 2 - 1, 0), d};
    });
    addDisc(*m, 1, 0.5f, segments, true);
    addDisc(*m, -1, 0.5f, segments, false);
    return finished(m, "Cylinder");
}

std::shared_ptr<Mesh> sphere(int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    addGrid(*m, segments, rings, [&](float s, float t) {
        const float lat = (t - 0.5f) * kPi;
        const glm::vec3 n = around(2 * kPi * s) * std::cos(lat) + glm::vec3(0, std::sin(lat), 0);
        return PointNormal{n * 0.5f, n};
    });
    return finished(m, "Sphere");
}

std::shared_ptr<Mesh> capsule(int segments, int capRings) {
    auto m = std::make_shared<Mesh>();
    // One grid from the bottom pole to the top one: a hemisphere, the straight
    // middle (two rings at the same latitude) and the other hemisphere.
    const int rows = capRings * 2 + 1;
    addGrid(*m, segments, rows, [&](float s, float t) {
        const int row = int(std::lround(t * float(rows)));
        const bool top = row > capRings;
        const float lat = (top ? float(row - 1) : float(row)) / float(capRings * 2) * kPi - kPi / 2;
        const glm::vec3 n = around(2 * kPi * s) * std::cos(lat) + glm::vec3(0, std::sin(lat), 0);
        return PointNormal{n * 0.5f + glm::vec3(0, top ? 0.5f : -0.5f, 0), n};
    });
    return finished(m, "Capsule");
}

std::shared_ptr<Mesh> quad() {
    auto m = std::make_shared<Mesh>();
    addQuad(*m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0});
    return finished(m, "Quad");
}

} // namespace creak::primitives
