#pragma once

#include "platform/render/Mesh.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

namespace creak {

class Camera;
class Light;
class LineRenderer;
class Material;
class MeshRenderer;
class Projector;
class RenderWorld;

inline constexpr int kMaxLightsPerObject = 4;
inline constexpr int kMaxProjectorsPerObject = 2;

// One camera's view of the frame.
struct View {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::mat4 viewProjection{1};
    glm::vec3 position{0};
    bool invertCulling = false;
    unsigned cullingMask = ~0u;
};

View makeView(const Camera& camera);

// One draw: a submesh with its material, or a line, with the lights and projectors
// chosen for it.
struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    Mesh::Submesh submesh;
    const Material* material = nullptr;
    const MeshRenderer* renderer = nullptr;
    const LineRenderer* line = nullptr;
    glm::mat4 model{1};
    int queue = 0;
    float distance = 0; // from the camera to the bounds' centre
    std::array<const Light*, kMaxLightsPerObject> lights{};
    int lightCount = 0;
    std::array<const Projector*, kMaxProjectorsPerObject> projectors{};
    int projectorCount = 0;
};

// What a camera sees, in drawing order: render queues ascending; within the opaque
// queues grouped by shader, material, mesh and lights (fewest state changes, and
// runs of alike draws that a backend can instance); within the
// blended queues from far to near. Each item gets up to `maxLights` lights:
// directional ones first, then the nearest point and spot lights whose range
// reaches it.
std::vector<DrawItem> buildDrawList(const RenderWorld& world, const View& view, int maxLights);

// Whether two opaque draws can share one instanced call: the same geometry,
// material, lights, projectors and light map, in a queue that is not blended.
bool drawsAlike(const DrawItem& a, const DrawItem& b);
// The end of the run of draws alike to items[first].
std::size_t runEnd(const std::vector<DrawItem>& items, std::size_t first);

// Enabled cameras in increasing depth.
std::vector<Camera*> camerasInOrder(const RenderWorld& world);

} // namespace creak
