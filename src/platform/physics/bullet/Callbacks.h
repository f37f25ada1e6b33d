/*
 * Decides which objects a Bullet query may see and reduces the contacts it reports to what the
 * caller needs. Bullet first asks needsCollision for a broadphase proxy, then passes contacts of
 * accepted objects to addSingleResult. The ray types keep Bullet's own result handling and change
 * only the filter, while the contact collectors keep the deepest penetration. Each collector holds
 * the state of one query, so a new one is made per test.
 */
#pragma once

#include "platform/physics/bullet/BulletWorld.h"

#include <map>

// Filters and result collectors shared by the world's step and its queries.
namespace creak::physics {

// Valid only for objects whose user pointer was set to their record; the temporary query probes
// have none.
inline BodyRecord* owner(const btCollisionObject* o) {
    return static_cast<BodyRecord*>(o->getUserPointer());
}

inline bool isTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Looks only at the object's group and not at its own mask, so a query can find a layer whatever
// that layer collides with.
inline bool passesFilter(const btBroadphaseProxy* proxy, unsigned mask, QueryTriggers triggers) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!(static_cast<unsigned>(proxy->m_collisionFilterGroup) & mask)) return false;
    return triggers == QueryTriggers::Collide || !isTriggerObject(o);
}

inline int groupOf(int layer) {
    return static_cast<int>(layers::maskOf(layer));
}

// Replaces Bullet's group and mask test completely, so the base filter fields have no effect. A
// null `skip` excludes nothing.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, unsigned m, QueryTriggers t,
               const btCollisionObject* skip)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t), exclude(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != exclude && passesFilter(proxy, mask, triggers);
    }
    unsigned mask;
    QueryTriggers triggers;
    const btCollisionObject* exclude;
};

// Stores every crossing rather than the nearest, so one object can appear several times.
struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
    AllRays(const btVector3& from, const btVector3& to, unsigned m, QueryTriggers t)
        : AllHitsRayResultCallback(from, to), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passesFilter(proxy, mask, triggers);
    }
    unsigned mask;
    QueryTriggers triggers;
};

// Every object touching `self` with some penetration, each with its deepest point.
struct Touching : btCollisionWorld::ContactResultCallback {
    Touching(const btCollisionObject* s, const btCollisionObject* skip, unsigned m, QueryTriggers t,
             int group)
        : self(s), exclude(skip), mask(m), triggers(t) {
        // The base test checks both directions: the object's group against this mask, and this
        // group against the object's mask.
        m_collisionFilterGroup = group;
        m_collisionFilterMask = static_cast<int>(m);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == exclude) return false;
        // The base test knows nothing of triggers, so passesFilter has to run as well.
        return ContactResultCallback::needsCollision(proxy) && passesFilter(proxy, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but still apart, with a distance of zero or
        // more.
        if (cp.getDistance() >= 0) return 0;
        // Bullet may hand over the pair in either order, so the side has to be checked for each
        // contact.
        const bool selfIsA = w0->getCollisionObject() == self;
        const btCollisionObject* other =
            selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        // Normal from the other object towards self.
        const btVector3 n = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // A new entry starts at distance 0, so the first penetrating point always replaces it.
        // Points at -0.02 and then -0.05 leave -0.05.
        Hit& h = hits[owner(other)];
        if (cp.getDistance() < h.distance) h = {cp.getDistance(), n};
        return 0;
    }
    struct Hit {
        btScalar distance = 0;
        btVector3 normal{0, 0, 0};
    };
    const btCollisionObject* self;
    const btCollisionObject* exclude;
    unsigned mask;
    QueryTriggers triggers;
    std::map<BodyRecord*, Hit> hits;
};

// Keeps the nearest blocking hit of a moving capsule, with triggers passed through. `motion` is
// not normalized, as only the sign of its dot product is used.
struct CapsuleSweep : btCollisionWorld::ClosestConvexResultCallback {
    CapsuleSweep(const btVector3& from, const btVector3& to, const btCollisionObject* skip,
                 int group, int mask)
        : ClosestConvexResultCallback(from, to), exclude(skip), motion(to - from) {
        m_collisionFilterGroup = group;
        m_collisionFilterMask = mask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == exclude) return false;
        if (isTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
            return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // The normal can arrive in the hit object's local frame and must be turned to world space
        // before it is compared with the motion.
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        // Surfaces we are leaving or sliding along do not stop the sweep.
        if (n.dot(motion) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject* exclude;
    btVector3 motion;
};

// Keeps the deepest contact of a pair test and the point of it that lies on `target`. Starting at
// distance 0 means separated shapes leave it unchanged.
struct NearestOnB : btCollisionWorld::ContactResultCallback {
    explicit NearestOnB(const btCollisionObject* b) : target(b) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < distance) {
            distance = cp.getDistance();
            // Either object can be A, so the point is taken from whichever side is the target.
            point = w0->getCollisionObject() == target ? cp.getPositionWorldOnA()
                                                       : cp.getPositionWorldOnB();
        }
        return 0;
    }
    const btCollisionObject* target;
    btScalar distance = 0;
    btVector3 point{0, 0, 0};
};

} // namespace creak::physics
