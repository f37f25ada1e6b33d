/*
 * A collider shaped as a box, sized by full extents.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace creak {

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1};

    ShapeDesc shape() const override;
};

} // namespace creak
