/*
 * Resolves one capsule move as a chain of sweeps (up, sideways, down), where each starts from the
 * spot the one before it reached. moveCapsule tries the chain with the step lift first; if that
 * ends on ground too steep to stand on, it drops the result and runs the chain again from the same
 * start without the lift. Mover remembers what the latest attempt landed on and how high a stair
 * top may be, so landedOnSteep has to be asked before the next attempt overwrites them.
 */
#include "platform/physics/bullet/CharacterMover.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace creak::physics {
namespace {

constexpr float kBackOff = 0.002f; // distance kept from what a sweep hits
constexpr int kSlideIterations = 8;
constexpr float kEdgeTolerance = 0.01f;
constexpr glm::vec3 kUp{0, 1, 0};

class Mover {
  public:
    Mover(BulletWorld& world, const BodyRecord& self, const CapsuleParams& c)
        : world_(world), self_(self), c_(c), cosLimit_(std::cos(glm::radians(c.slopeLimit))) {}

    // One attempt at the whole move, lifting by `step` first.
    MoveResult attempt(glm::vec3 pos, const glm::vec3& horizontal, float vertical, float step) {
        MoveResult out;
        const float startY = pos.y;
        // The highest surface that counts as a step: feet height plus lift plus tolerance. With
        // the centre at 1, radius and halfHeight 0.5 and a step of 0.3 this is 0.31.
        reachableTop_ = pos.y - c_.halfHeight - c_.radius + step + kEdgeTolerance;
        const float up = step + std::max(vertical, 0.0f);
        if (up > 0) pos = sweepStraight(pos, kUp * up, out);
        // Only the lift really gained is taken back later. If a ceiling stops a 0.3 step after
        // 0.1, this is 0.1, and a full lift would otherwise be undone from a height never reached.
        const float stepPart = std::min(step, pos.y - startY);
        pos = slide(pos, horizontal, true, out);
        const float down = stepPart + std::max(-vertical, 0.0f);
        // A Mover can run two attempts, and a landing left from the first would ground the second.
        landing_.reset();
        if (down > 0) pos = comeDown(pos, down, out);
        if (!landing_ && vertical <= 0) probeGround(pos);
        out.grounded = landing_ && standsOn(*landing_);
        out.center = pos;
        return out;
    }

    bool landedOnSteep() const { return landing_ && !standsOn(*landing_); }

  private:
    // At a limit of 45 degrees normal.y must be about 0.707: flat ground (1) passes, a 60 degree
    // slope (0.5) does not. The small slack absorbs rounding at the exact limit.
    bool walkable(const glm::vec3& n) const { return n.y >= cosLimit_ - 1e-4f; }

    // A steep contact still carries the capsule when it is the edge of a walkable top
    // within reach of the feet, as on a stair nosing: look just inside the edge for it.
    bool standsOn(const SweepHit& hit) const {
        if (walkable(hit.normal)) return true;
        glm::vec3 inward(-hit.normal.x, 0, -hit.normal.z);
        if (glm::length(inward) < 1e-4f) return false;
        inward = glm::normalize(inward) * 0.02f;
        // Starts 0.05 above the contact and 0.02 inside the edge; the ray of 0.1 thus covers 0.05
        // to either side of the contact height.
        const glm::vec3 from = hit.point + inward + kUp * 0.05f;
        auto top = world_.rayExcluding(self_, from, from - kUp * 0.1f);
        return top && walkable(top->normal) && top->point.y <= reachableTop_;
    }

    // With the centre at 1 and halfHeight 0.5, contacts under 0.5 are below, over 1.5 above, and
    // the rest sides.
    unsigned classify(const glm::vec3& pos, const glm::vec3& point) const {
        if (point.y < pos.y - c_.halfHeight) return collision_flags::kBelow;
        if (point.y > pos.y + c_.halfHeight) return collision_flags::kAbove;
        return collision_flags::kSides;
    }

    std::optional<SweepHit> sweep(const glm::vec3& from, const glm::vec3& to) {
        return world_.sweepCapsule(self_, c_.radius, c_.halfHeight, from, to);
    }

    // Moves along `motion` up to the first hit, which it records.
    glm::vec3 advance(glm::vec3 pos, const glm::vec3& motion, std::optional<SweepHit>& hit,
                      MoveResult& out) {
        const float length = glm::length(motion);
        hit = sweep(pos, pos + motion);
        if (!hit) return pos + motion;
        // Divides by the length, so callers must pass a motion that is not zero. The clamp keeps a
        // hit closer than the back-off from pushing the capsule backwards.
        pos += motion / length * std::max(0.0f, length * hit->fraction - kBackOff);
        out.hits.push_back(*hit);
        out.flags |= classify(pos, hit->point);
        return pos;
    }

    glm::vec3 sweepStraight(const glm::vec3& pos, const glm::vec3& motion, MoveResult& out) {
        std::optional<SweepHit> hit;
        return advance(pos, motion, hit, out);
    }

    glm::vec3 slide(glm::vec3 pos, const glm::vec3& motion, bool steepIsWall, MoveResult& out) {
        glm::vec3 remaining = motion;
        std::optional<glm::vec3> previous;
        for (int i = 0; i < kSlideIterations && glm::length(remaining) > 1e-5f; ++i) {
            std::optional<SweepHit> hit;
            pos = advance(pos, remaining, hit, out);
            if (!hit) break;
            glm::vec3 n = hit->normal;
            if (steepIsWall && !walkable(n)) {
                // Flattening the normal makes a steep slope act as an upright wall, so sideways
                // motion cannot climb it.
                n.y = 0;
                if (glm::length(n) < 1e-4f) break;
                n = glm::normalize(n);
            }
            const glm::vec3 left = remaining * (1 - hit->fraction);
            // Removes the part that runs into the surface: left (0.5, 0, 0) against n (-0.6, 0,
            // 0.8) becomes (0.32, 0, 0.24).
            remaining = left - n * glm::dot(left, n);
            // In a seam between two surfaces, follow the seam.
            if (previous && glm::dot(remaining, *previous) < 0) {
                const glm::vec3 seam = glm::cross(*previous, n);
                if (glm::length(seam) < 1e-4f) break;
                const glm::vec3 s = glm::normalize(seam);
                remaining = s * glm::dot(left, s);
            }
            previous = n;
            // Stops once the slide would no longer gain ground along the requested motion, as in a
            // tight corner.
            if (glm::dot(remaining, motion) <= 0) break;
        }
        return pos;
    }

    glm::vec3 comeDown(glm::vec3 pos, float distance, MoveResult& out) {
        std::optional<SweepHit> hit;
        const glm::vec3 motion = -kUp * distance;
        pos = advance(pos, motion, hit, out);
        if (!hit) return pos;
        landing_ = hit;
        if (standsOn(*hit)) return pos;
        // Too steep to stand on: the rest of the fall slides down the surface.
        const glm::vec3 left = motion * (1 - hit->fraction);
        const glm::vec3 along = left - hit->normal * glm::dot(left, hit->normal);
        // Slopes keep their real normals here, or the slide could not follow them down. landing_
        // stays the first contact, so landedOnSteep still reports it.
        pos = slide(pos, along, false, out);
        return pos;
    }

    void probeGround(const glm::vec3& pos) {
        // Only looks: the capsule does not move, and the hit is not added to the result.
        auto hit = sweep(pos, pos - kUp * c_.skinWidth);
        if (hit) landing_ = hit;
    }

    BulletWorld& world_;
    const BodyRecord& self_;
    const CapsuleParams& c_;
    float cosLimit_;
    std::optional<SweepHit> landing_;
    float reachableTop_ = 0;
};

} // namespace

MoveResult moveCapsule(BulletWorld& world, const BodyRecord& self, const CapsuleParams& capsule,
                       const glm::vec3& center, const glm::vec3& delta) {
    const glm::vec3 start = world.depenetrate(self, capsule.radius, capsule.halfHeight, center);
    const glm::vec3 horizontal(delta.x, 0, delta.z);
    Mover mover(world, self, capsule);
    if (glm::length(horizontal) > 1e-6f && capsule.stepOffset > 0) {
        MoveResult stepped = mover.attempt(start, horizontal, delta.y, capsule.stepOffset);
        if (!mover.landedOnSteep()) return stepped;
    }
    return mover.attempt(start, horizontal, delta.y, 0);
}

} // namespace creak::physics
