#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace creak {

// The player's capsule mover. It is moved only by move(), which sweeps the capsule
// through the world: it slides along walls and floors, climbs steps up to stepOffset,
// refuses slopes steeper than slopeLimit and calls onControllerColliderHit on every
// component of its object for each collider it touches. Triggers see it as a collider.
class CharacterController : public Collider {
  public:
    float height = 2; // end to end, caps included
    float radius = 0.5f;
    float stepOffset = 0.3f;
    float slopeLimit = 45;   // degrees
    float skinWidth = 0.08f; // how close to the ground still counts as standing on it
    float minMoveDistance = 0;

    // Moves by `delta` (world units) and returns the collision_flags of the move.
    unsigned move(const glm::vec3& delta);
    // The ground test of the last move.
    bool isGrounded() const { return grounded_; }
    unsigned collisionFlags() const { return flags_; }
    // Displacement of the last move over the time it covered.
    glm::vec3 velocity() const { return velocity_; }

    ShapeDesc shape() const override;

  private:
    bool grounded_ = false;
    unsigned flags_ = 0;
    glm::vec3 velocity_{0};
};

} // namespace creak
