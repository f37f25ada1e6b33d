/*
 * Keeps one box obstacle in the navigation mesh in step with the component's transform. Enabling
 * only registers with Navigation; the cut is made in sync(), which Navigation calls each frame
 * before tiles are rebuilt. id_ names the cut in the current mesh and applied_ holds the box it
 * was made with.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/core/Scene.h"
#include "platform/nav/Navigation.h"
#include "platform/reflect/Registry.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace creak {

namespace {

const auto reflectNavMeshObstacle = Type<NavMeshObstacle>("NavMeshObstacle")
                                        .field("carving", &NavMeshObstacle::carving)
                                        .field("center", &NavMeshObstacle::center)
                                        .field("size", &NavMeshObstacle::size);

// Re-carving costs tile rebuilds: a door swinging is followed, a jitter is not.
constexpr float kMoveTolerance = 0.01f;

} // namespace

void NavMeshObstacle::onEnable() {
    scene().service<Navigation>().addObstacle(*this);
}

void NavMeshObstacle::onDisable() {
    // Looks the service up without requiring it, so disabling is fine when the scene has none.
    if (Navigation* nav = scene().findService<Navigation>()) nav->removeObstacle(*this);
}

NavMeshObstacle::Box NavMeshObstacle::worldBox(const NavBuildSettings& settings) const {
    const Transform& t = transform();
    const glm::vec3 f = t.forward();
    // abs() keeps the extents positive under a mirrored (negative) scale.
    const glm::vec3 half = glm::abs(size * t.lossyScale()) * 0.5f;
    // Reaching a step below and above, so a box resting on the floor takes the floor.
    return {t.transformPoint(center),
            half + glm::vec3(settings.agentRadius, settings.agentMaxClimb, settings.agentRadius),
            std::atan2(f.x, f.z)};
}

void NavMeshObstacle::sync(NavMesh& mesh) {
    if (!carving) {
        uncarve(mesh);
        return;
    }
    const Box box = worldBox(mesh.settings());
    // Measured against the box last carved, not last frame's, so slow drift adds up and is
    // followed. remainder() wraps the yaw: 3.14 against -3.14 differs by about 0.003, not 6.28.
    if (id_ && glm::distance(box.center, applied_.center) < kMoveTolerance &&
        glm::distance(box.halfExtents, applied_.halfExtents) < kMoveTolerance &&
        std::abs(std::remainder(box.yaw - applied_.yaw, 6.2831853f)) < kMoveTolerance)
        return;
    uncarve(mesh);
    id_ = mesh.addBoxObstacle(box.center, box.halfExtents, box.yaw);
    applied_ = box;
}

void NavMeshObstacle::uncarve(NavMesh& mesh) {
    mesh.removeObstacle(id_);
    id_ = 0;
}

} // namespace creak
