/*
 * Decides what one camera draws and in which order. makeView captures the camera's matrices, then
 * buildDrawList culls meshes and lines against them, picks lights and projectors for the meshes,
 * and sorts the items. runEnd relies on that order to find neighbouring draws that can be
 * instanced together. Items share ownership of their mesh but hold plain pointers to the rest, so
 * a list must not outlive the scene objects and materials it names.
 */
#include "platform/render/FramePlan.h"

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace creak {

namespace {

// Six planes with normals pointing inwards, tested against bounding spheres.
struct Frustum {
    std::array<glm::vec4, 6> planes;

    explicit Frustum(const glm::mat4& m) {
        // GLM indexes by column first, so a row has to be gathered across the columns.
        const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        // Each plane restates a clip limit: row 3 plus row 0 is w + x >= 0, the left edge. Using
        // both signs for z as well fits GL's depth range of -w to w.
        planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
        // Unit normals make the plane equation a distance, which can then be compared with a
        // radius.
        for (glm::vec4& p : planes)
            p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane: at -3 with radius 2 it is out,
    // at -1 it stays. A sphere just outside a corner may pass, which costs a draw but loses
    // nothing visible.
    bool sees(const Bounds& b) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), b.center) + p.w < -b.radius) return false;
        return true;
    }
};

// Whether a spot light's cone reaches a sphere: the angle to its centre, less the
// angle the sphere takes up, within the cone's half angle.
bool inCone(const Light& spot, const Bounds& b) {
    const glm::vec3 to = b.center - spot.transform().position();
    const float dist = glm::length(to);
    // A light inside the sphere reaches it. Leaving here also keeps the division and asin below
    // within their domains.
    if (dist <= b.radius) return true;
    // Rounding can push the dot product slightly past 1, where acos gives NaN, hence the clamp.
    const float toCentre =
        std::acos(glm::clamp(glm::dot(to / dist, spot.transform().forward()), -1.0f, 1.0f));
    // With a spotAngle of 60, a sphere of radius 5 at distance 10 takes up 30 degrees, so its
    // centre may be up to 60 degrees off the axis.
    return toCentre - std::asin(b.radius / dist) <= glm::radians(spot.spotAngle * 0.5f);
}

// How far the light is from the object, for choosing the nearest; directional
// lights rank before all others; lights that cannot reach it do not count.
float lightRank(const Light& light, const Bounds& b) {
    constexpr float kOut = std::numeric_limits<float>::infinity();
    if (light.type == LightType::Directional) return -1;
    // Measured to the sphere's surface, so it is negative for a light inside the bounds. The clamp
    // to 0 below keeps such a light behind the directional ones at -1.
    const float d = glm::length(light.transform().position() - b.center) - b.radius;
    if (d > light.range || (light.type == LightType::Spot && !inCone(light, b))) return kOut;
    return std::max(d, 0.0f);
}

// Insertion into a short sorted array. With a limit of 2, ranks 5, 3, 4 go from [5] to [3, 5] to
// [3, 4]. `maxLights` must lie within 0 and the array's size, which buildDrawList ensures by
// clamping.
void chooseLights(DrawItem& item, const std::vector<Light*>& lights, const Bounds& b,
                  int maxLights) {
    // The best so far, nearest first; a better one pushes the last one out.
    std::array<std::pair<float, const Light*>, kMaxLightsPerObject> best;
    std::size_t count = 0;
    const auto limit = std::size_t(maxLights);
    for (const Light* l : lights) {
        const float r = lightRank(*l, b);
        // A limit of 0 has to stop here, as the next line would otherwise read best[-1].
        if (r == std::numeric_limits<float>::infinity() || l->intensity <= 0 || limit == 0)
            continue;
        // Only a strictly nearer light displaces one, so on a tie the earlier in the list stays.
        if (count == limit && !(r < best[count - 1].first)) continue;
        // Takes a new slot while there is room, otherwise reuses the last one and so drops the
        // farthest light.
        std::size_t at = count < limit ? count++ : count - 1;
        for (; at > 0 && best[at - 1].first > r; --at)
            best[at] = best[at - 1];
        best[at] = {r, l};
    }
    item.lightCount = int(count);
    for (std::size_t i = 0; i < count; ++i)
        item.lights[i] = best[i].second;
}

// Takes the first projectors in list order whose frustum reaches the bounds, with no ranking by
// distance.
void chooseProjectors(DrawItem& item, const std::vector<Projector*>& projectors, const Bounds& b) {
    for (const Projector* p : projectors) {
        if (item.projectorCount == kMaxProjectorsPerObject) break;
        if (Frustum(p->viewProjection()).sees(b))
            item.projectors[std::size_t(item.projectorCount++)] = p;
    }
}

bool seesLayer(const View& view, const Object& o) {
    // A mask of 5 has bits 0 and 2 set, so layers 0 and 2 are seen and layer 1 is not.
    return (view.cullingMask >> unsigned(o.layer())) & 1u;
}

void addRenderer(std::vector<DrawItem>& out, const RenderWorld& world, const View& view,
                 const Frustum& frustum, const MeshRenderer& r, int maxLights) {
    const MeshFilter* filter = r.object().get<MeshFilter>();
    if (!filter || !filter->mesh || r.materials.empty() || !seesLayer(view, r.object())) return;
    const Bounds b = r.worldBounds();
    if (!frustum.sees(b)) return;
    // Lights and projectors are chosen once for the whole object, after culling, and copied to
    // each submesh's item.
    DrawItem base;
    base.mesh = filter->mesh;
    base.renderer = &r;
    base.model = r.transform().localToWorld();
    base.distance = glm::length(b.center - view.position);
    chooseLights(base, world.lights.items, b, maxLights);
    chooseProjectors(base, world.projectors.items, b);
    const std::size_t subs = filter->mesh->submeshCount();
    for (std::size_t i = 0; i < subs; ++i) {
        // Surplus submeshes use the last material: with two materials and four submeshes the
        // indices are 0, 1, 1, 1. The early return on an empty list keeps size() - 1 from
        // wrapping.
        const Material* m = r.materials[std::min(i, r.materials.size() - 1)].get();
        if (!m) continue;
        DrawItem item = base;
        item.submesh = filter->mesh->submesh(i);
        item.material = m;
        item.queue = m->renderQueue();
        if (m->family() == ShaderFamily::Mask) item.projectorCount = 0;
        out.push_back(std::move(item));
    }
}

void addLine(std::vector<DrawItem>& out, const View& view, const Frustum& frustum,
             const LineRenderer& line) {
    const std::vector<glm::vec3> points = line.worldPositions();
    if (points.size() < 2 || !seesLayer(view, line.object())) return;
    glm::vec3 lo = points[0], hi = points[0];
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Sphere around the points' box, widened by the thicker end. Points 10 apart with widths of
    // 0.5 give a radius of 5.5.
    const Bounds b{(lo + hi) * 0.5f,
                   glm::length(hi - lo) * 0.5f + std::max(line.startWidth, line.endWidth)};
    if (!frustum.sees(b)) return;
    DrawItem item;
    item.line = &line;
    item.material = line.material.get();
    // A line without a material is still listed, in the transparent queue, so whoever draws the
    // items must accept a null material.
    item.queue = line.material ? line.material->renderQueue() : shaders::kQueueTransparent;
    item.distance = glm::length(b.center - view.position);
    out.push_back(std::move(item));
}

// The order must stay consistent for sorting: each key is consulted only when all before it are
// equal.
bool drawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue >= shaders::kQueueTransparentFirst) return a.distance > b.distance;
    const auto family = [](const DrawItem& i) {
        return i.material ? int(i.material->family()) : -1;
    };
    if (family(a) != family(b)) return family(a) < family(b);
    // Addresses serve only to bring equal materials together; the order between different ones has
    // no meaning and can change from run to run.
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh.get() < b.mesh.get();
    // Alike draws side by side, so that a backend can instance them.
    if (a.lights != b.lights) return a.lights < b.lights;
    if (a.projectors != b.projectors) return a.projectors < b.projectors;
    return a.renderer && b.renderer && a.renderer->lightmapIndex < b.renderer->lightmapIndex;
}

} // namespace

View makeView(const Camera& camera) {
    View v;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    // The last column of the inverted view matrix is the camera's world position, which holds for
    // a replaced matrix too.
    v.position = glm::vec3(glm::inverse(v.view)[3]);
    v.invertCulling = camera.invertCulling;
    v.cullingMask = static_cast<unsigned>(camera.cullingMask);
    return v;
}

std::vector<DrawItem> buildDrawList(const RenderWorld& world, const View& view, int maxLights) {
    const Frustum frustum(view.viewProjection);
    maxLights = std::clamp(maxLights, 0, kMaxLightsPerObject);
    std::vector<DrawItem> out;
    out.reserve(world.renderers.items.size());
    for (const MeshRenderer* r : world.renderers.items)
        addRenderer(out, world, view, frustum, *r, maxLights);
    for (const LineRenderer* l : world.lines.items)
        addLine(out, view, frustum, *l);
    // A stable sort keeps items that compare equal in the order they were added, so ties do not
    // flicker between frames while the lists stay the same.
    std::stable_sort(out.begin(), out.end(), drawsBefore);
    return out;
}

// The model matrix is not compared, as it is what differs between instances. Lights are compared
// slot by slot, so the same lights ranked differently do not match.
bool drawsAlike(const DrawItem& a, const DrawItem& b) {
    return a.renderer && b.renderer && a.queue < shaders::kQueueTransparentFirst &&
           a.mesh == b.mesh && a.submesh.firstIndex == b.submesh.firstIndex &&
           a.submesh.indexCount == b.submesh.indexCount && a.material == b.material &&
           a.queue == b.queue && a.lightCount == b.lightCount && a.lights == b.lights &&
           a.projectorCount == b.projectorCount && a.projectors == b.projectors &&
           a.renderer->lightmapIndex == b.renderer->lightmapIndex &&
           a.renderer->lightmapScaleOffset == b.renderer->lightmapScaleOffset;
}

// `first` must be a valid index. The result is at least first + 1, so a caller stepping from run
// to run always moves on; for draws A A A B, starting at 0 gives 3.
std::size_t runEnd(const std::vector<DrawItem>& items, std::size_t first) {
    std::size_t end = first + 1;
    while (end < items.size() && drawsAlike(items[first], items[end]))
        ++end;
    return end;
}

std::vector<Camera*> camerasInOrder(const RenderWorld& world) {
    // Sorts a copy, leaving the world's own list, and with it the fallback choice in Camera::main,
    // as it was. Cameras of equal depth keep their list order.
    std::vector<Camera*> out = world.cameras.items;
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

} // namespace creak
