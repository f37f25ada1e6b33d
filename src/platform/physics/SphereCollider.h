/*
 * Adds a radius to Collider and reports a sphere shape.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace creak {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    ShapeDesc shape() const override;
};

} // namespace creak
