#pragma once

#include "platform/physics/bullet/BulletWorld.h"

#include <vector>

namespace creak::physics {

struct CapsuleParams {
    float radius = 0.5f;
    float halfHeight = 0.5f; // half the straight part between the caps
    float stepOffset = 0.3f;
    float slopeLimit = 45; // degrees
    float skinWidth = 0.08f;
};

struct MoveResult {
    glm::vec3 center{0};
    unsigned flags = 0;
    bool grounded = false;
    std::vector<SweepHit> hits;
};

// Moves a capsule whose centre is at `center` by `delta` through the world by convex
// sweeps: push out of overlaps, lift by the step offset, slide sideways, then come down
// again; a lift that ends on a slope too steep to stand on is taken back.
MoveResult moveCapsule(BulletWorld& world, const BodyRecord& self, const CapsuleParams& capsule,
                       const glm::vec3& center, const glm::vec3& delta);

} // namespace creak::physics
