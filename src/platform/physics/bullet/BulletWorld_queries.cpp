/*
 * Answers spatial questions against the Bullet world and moves character capsules in it. Rays and
 * sweeps go through the world's tests with a filtering callback, while overlap tests place a
 * temporary probe object that is never added to the world. Hits are mapped back to records through
 * owner(), and lists are put in an order that does not depend on memory addresses. The character
 * functions use the layer mask of the record passed in and leave that record's own object out.
 */
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/bullet/Callbacks.h"
#include "platform/physics/bullet/Convert.h"

#include <algorithm>
#include <cmath>

namespace creak::physics {
namespace {

// Keeps the ray's end point finite when the caller passes an infinite distance.
constexpr float kMaxRayLength = 10000;

} // namespace

std::vector<RaycastHit> BulletWorld::raycast(const glm::vec3& origin, const glm::vec3& dir,
                                             float maxDistance, unsigned mask,
                                             QueryTriggers triggers, bool all) {
    const float length = std::min(maxDistance, kMaxRayLength);
    // Written as a negation so that a NaN distance is rejected along with zero and negative ones.
    if (glm::length(dir) < 1e-8f || !(length > 0)) return {};
    const btVector3 from = toBt(origin), to = toBt(origin + glm::normalize(dir) * length);
    std::vector<RaycastHit> hits;
    // Bullet reports a fraction of the ray: 0.25 on a ray of length 40 becomes a distance of 10.
    auto hit = [&](const btCollisionObject* o, const btVector3& point, const btVector3& normal,
                   btScalar fraction) {
        hits.push_back(
            {owner(o)->collider, toGlm(point), glm::normalize(toGlm(normal)), fraction * length});
    };
    if (!all) {
        ClosestRay cb(from, to, mask, triggers, nullptr);
        world_->rayTest(from, to, cb);
        if (cb.hasHit())
            hit(cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                cb.m_closestHitFraction);
        return hits;
    }
    AllRays cb(from, to, mask, triggers);
    world_->rayTest(from, to, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
        hit(cb.m_collisionObjects[i], cb.m_hitPointWorld[i], cb.m_hitNormalWorld[i],
            cb.m_hitFractions[i]);
    // Equal distances fall back to registration order, so the same scene gives the same list.
    auto order = [this](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return recordOf(*x.collider)->id < recordOf(*y.collider)->id;
    };
    std::sort(hits.begin(), hits.end(), order);
    // A mesh can be crossed more than once: keep each collider's nearest hit.
    std::set<const Collider*> seen;
    // Relies on the sort above: the first hit met for a collider is its nearest.
    std::erase_if(hits, [&](const RaycastHit& h) { return !seen.insert(h.collider).second; });
    return hits;
}

std::vector<Collider*> BulletWorld::overlapSphere(const glm::vec3& center, float radius,
                                                  unsigned mask, QueryTriggers triggers) {
    // A zero or negative radius becomes a tiny sphere that can still touch things.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    // Group -1 has every bit set, so an object's own mask does not hide it unless that mask is
    // empty; the layer choice is left to `mask`.
    Touching touching(&probe, nullptr, mask, triggers, -1);
    world_->contactTest(&probe, touching);
    std::vector<BodyRecord*> found;
    for (const auto& [r, hit] : touching.hits)
        found.push_back(r);
    // The hits are keyed by pointer, so their order is arbitrary until sorted by id.
    std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->id < y->id; });
    std::vector<Collider*> out;
    for (BodyRecord* r : found)
        out.push_back(r->collider);
    return out;
}

void BulletWorld::placeCharacter(BodyRecord& r, const glm::vec3& capsuleCenter) {
    r.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(capsuleCenter)));
    // The broadphase finds objects by their boxes, so without this, queries would look for the
    // capsule at its old place.
    world_->updateSingleAabb(r.object.get());
    wakeBodiesAround(*r.object);
    r.version = r.collider->transform().version();
}

// Sweeps an upright capsule from one centre to another. `halfHeight` is half the distance between
// the cap centres, so radius 0.5 and halfHeight 0.5 make a capsule 2 units tall. The returned
// fraction is the share of the path covered before the hit.
std::optional<SweepHit> BulletWorld::sweepCapsule(const BodyRecord& self, float radius,
                                                  float halfHeight, const glm::vec3& from,
                                                  const glm::vec3& to) {
    // A path this short has no usable direction to compare surface normals with.
    if (glm::length(to - from) < 1e-6f) return std::nullopt;
    btCapsuleShape capsule(radius, 2 * halfHeight);
    const btTransform a(btQuaternion::getIdentity(), toBt(from));
    const btTransform b(btQuaternion::getIdentity(), toBt(to));
    CapsuleSweep cb(a.getOrigin(), b.getOrigin(), self.object.get(), groupOf(self.layer),
                    static_cast<int>(layerMask_[self.layer]));
    world_->convexSweepTest(&capsule, a, b, cb, 0);
    if (!cb.hasHit()) return std::nullopt;
    return SweepHit{cb.m_closestHitFraction, toGlm(cb.m_hitPointWorld),
                    glm::normalize(toGlm(cb.m_hitNormalWorld)), owner(cb.m_hitCollisionObject)};
}

// Resolves one overlap per pass, the deepest, and tests again because a push can end one overlap
// and cause another. After four passes the centre is returned as it is, even if something still
// overlaps.
glm::vec3 BulletWorld::depenetrate(const BodyRecord& self, float radius, float halfHeight,
                                   glm::vec3 center) {
    btCapsuleShape capsule(radius, 2 * halfHeight);
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    for (int pass = 0; pass < 4; ++pass) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
        Touching touching(&probe, self.object.get(), layerMask_[self.layer], QueryTriggers::Ignore,
                          groupOf(self.layer));
        world_->contactTest(&probe, touching);
        const Touching::Hit* deepest = nullptr;
        for (const auto& [r, hit] : touching.hits)
            if (!deepest || hit.distance < deepest->distance) deepest = &hit;
        if (!deepest) break;
        // Distance is negative while overlapping, so -0.05 moves the centre 0.0501 along the
        // normal, away from the other object. The small extra keeps the surfaces from ending
        // exactly in contact.
        center += toGlm(deepest->normal) * (-deepest->distance + 1e-4f);
    }
    return center;
}

// Nearest hit between two points as the character's layer sees it, with triggers and its own
// capsule left out.
std::optional<RaycastHit> BulletWorld::rayExcluding(const BodyRecord& self, const glm::vec3& from,
                                                    const glm::vec3& to) {
    ClosestRay cb(toBt(from), toBt(to), layerMask_[self.layer], QueryTriggers::Ignore,
                  self.object.get());
    world_->rayTest(toBt(from), toBt(to), cb);
    if (!cb.hasHit()) return std::nullopt;
    return RaycastHit{owner(cb.m_collisionObject)->collider, toGlm(cb.m_hitPointWorld),
                      glm::normalize(toGlm(cb.m_hitNormalWorld)),
                      cb.m_closestHitFraction * glm::length(to - from)};
}

// Grows a sphere of `radius` around the centre and reads the distance back from how deep it sinks
// into the shape. With radius 0.5 and a contact distance of -0.2 the nearest point is 0.3 away. A
// centre inside the shape can make the sum negative, which is reported as 0.
std::optional<std::pair<glm::vec3, float>>
BulletWorld::closestPoint(const BodyRecord& r, const glm::vec3& center, float radius) {
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    NearestOnB nearest(r.object.get());
    world_->contactPairTest(&probe, r.object.get(), nearest);
    // The collector starts at 0 and only goes down, so 0 means no penetration was found; a shape
    // that just touches the sphere counts as out of reach.
    if (nearest.distance >= 0) return std::nullopt;
    // The sphere's surface is `radius` from the centre; its depth into the shape tells how far
    // the shape's nearest point lies inside the radius.
    return std::pair{toGlm(nearest.point), std::max(0.0f, radius + nearest.distance)};
}

} // namespace creak::physics
