#pragma once

#include "platform/physics/Collider.h"

namespace creak {

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2;  // end to end, caps included
    int direction = 1; // 0 x, 1 y, 2 z

    ShapeDesc shape() const override;
};

} // namespace creak
