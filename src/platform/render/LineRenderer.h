#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <glm/vec3.hpp>
#include <vector>

namespace creak {

// A strip through `positions` that always faces the camera (laser beams), its width
// and colour running from the start values to the end values. Unlit and blended,
// unless a material says otherwise.
class LineRenderer : public Component {
  public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true; // else the positions are in the object's space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color = Color::white();
    Color endColor = Color::white();
    MaterialPtr material; // null: unlit vertex colour

    // Sets both ends' colour (what scene files and animation drive as "color").
    void setColor(Color c) { color = endColor = c; }
    Color startColor() const { return color; }
    std::vector<glm::vec3> worldPositions() const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace creak
