#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace creak {

enum class LightType { Directional, Point, Spot };

// A real-time light. Directional lights shine along the object's forward (+Z);
// spot lights too, in a cone of `spotAngle` degrees. Point and spot lights fade
// to nothing at `range`.
class Light : public Component {
  public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;

    void onEnable() override;
    void onDisable() override;
};

} // namespace creak
