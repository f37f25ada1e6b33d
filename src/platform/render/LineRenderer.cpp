/*
 * Supplies a line's points in world space and keeps the line listed in the scene's RenderWorld
 * while it is enabled.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"
#include "platform/render/RenderWorld.h"

namespace creak {

// Returns a new list each time, so object-space points follow the transform as it is at the call.
std::vector<glm::vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    for (const glm::vec3& p : positions)
        out.push_back(transform().transformPoint(p));
    return out;
}

void LineRenderer::onEnable() {
    scene().service<RenderWorld>().lines.add(this);
}
void LineRenderer::onDisable() {
    scene().service<RenderWorld>().lines.remove(this);
}

static const auto reflectLineRenderer =
    Type<LineRenderer>("LineRenderer")
        .field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .property("color", &LineRenderer::startColor, &LineRenderer::setColor)
        .field("endColor", &LineRenderer::endColor);

} // namespace creak
