/*
 * Mirrors the scene's colliders in a Bullet world, with one BodyRecord for each. A record keeps
 * the settings it was built from, so later checks can tell whether to patch the Bullet object or
 * rebuild it. Each step pulls script changes into Bullet through sync, simulates, writes poses
 * back to the transforms, and only then reports triggers and collisions. Component hooks may add,
 * remove or switch off colliders, so the pair sets are updated before hooks run. Transform
 * versions tell a script's move from one made by the simulation.
 */
#include "platform/physics/bullet/BulletWorld.h"

#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Callbacks.h"
#include "platform/physics/bullet/Convert.h"

#include <algorithm>
#include <cmath>

namespace creak::physics {
namespace {

constexpr float kContactSlop = 0.005f; // a manifold point farther apart than this is no contact

std::pair<const Collider*, const Collider*> orderedPair(const Collider* a, const Collider* b) {
    // std::less orders even unrelated pointers, so (a, b) and (b, a) give the same key.
    return std::less<const Collider*>()(a, b) ? std::pair(a, b) : std::pair(b, a);
}

// Kinematic bodies read their pose from the transform, so Bullet derives their velocity.
struct TransformMotion : btMotionState {
    explicit TransformMotion(const Collider& c) : collider(&c) {}
    // Bullet calls this when the body is constructed, for its first pose, and again in the steps
    // for a kinematic body.
    void getWorldTransform(btTransform& out) const override {
        out = BulletWorld::poseOf(*collider);
    }
    // Left empty because writeBack moves the transforms itself, parents first.
    void setWorldTransform(const btTransform&) override {}
    const Collider* collider;
};

// Bullet's damping scales velocity by (1 - d)^dt; the scene's drag means 1 - drag * dt.
btScalar dampingFor(float drag, float dt) {
    // With drag 2 and dt 0.02, keep is 0.96 and 0.96^50 is about 0.13, so the damping is about
    // 0.87. Bullet then scales by 0.13^0.02 = 0.96. The clamp stops a large drag from reversing
    // the velocity. dt must be above zero.
    const float keep = std::clamp(1 - drag * dt, 0.0f, 1.0f);
    return 1 - std::pow(keep, 1 / dt);
}

void callComponents(Collider& self, auto&& call) {
    Object& o = self.object();
    if (!o.activeInHierarchy() || o.isDestroyPending()) return;
    // The loop goes by index and reads the size each time, because a hook may add components and
    // so invalidate an iterator.
    for (std::size_t i = 0; i < o.components().size(); ++i)
        call(*o.components()[i]);
}

} // namespace

// Pairs of the layer matrix where at least one side is simulated: two fixed or kinematic
// objects never need contact points (triggers and the capsule run their own queries).
bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                      btBroadphaseProxy* b) const {
    // Both sides must accept each other's layer.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    return !(oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject());
}

BulletWorld::BulletWorld() {
    // Later pieces keep raw pointers to the earlier ones, so the world is made last.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    // Bullet then sorts its overlapping pairs, which keeps results repeatable from run to run.
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
    // Fixed colliders move only by script; sync updates their bounds when they do.
    world_->setForceUpdateAllAabbs(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter_);
    world_->setGravity(btVector3(0, -9.81f, 0));
    layerMask_.fill(layers::kAll);
}

BulletWorld::~BulletWorld() {
    // Constraints refer to bodies, so they leave the world first. A joint whose body was unbuilt
    // has no constraint to remove.
    for (auto& j : joints_)
        if (j->constraint) world_->removeConstraint(j->constraint.get());
    for (auto& [id, r] : records_)
        world_->removeCollisionObject(r->object.get());
}

glm::vec3 BulletWorld::gravity() const {
    return toGlm(world_->getGravity());
}

void BulletWorld::setGravity(const glm::vec3& g) {
    world_->setGravity(toBt(g));
    // Bullet hands new gravity on only to bodies that are awake, so this loop also reaches the
    // sleeping ones.
    for (auto& [id, r] : records_)
        if (r->dynamic() && r->body->useGravity) r->rigid()->setGravity(toBt(g));
}

btTransform BulletWorld::poseOf(const Collider& c) {
    const Transform& t = c.transform();
    // A character's capsule stays upright whatever the object's rotation. Its centre offset goes
    // into the pose, and build therefore clears it from the shape.
    if (auto* cc = dynamic_cast<const CharacterController*>(&c))
        return btTransform(btQuaternion::getIdentity(),
                           toBt(t.position() + t.rotation() * cc->center));
    return toBt(t.position(), t.rotation());
}

BodyRecord* BulletWorld::recordOf(const Collider& c) const {
    auto it = byCollider_.find(&c);
    return it == byCollider_.end() ? nullptr : it->second;
}

// Takes a snapshot of the collider and its body, then makes the Bullet object from it. The
// snapshot must hold the values as the components report them, because needsRebuild compares the
// two.
void BulletWorld::build(BodyRecord& r) {
    Collider& c = *r.collider;
    r.character = dynamic_cast<CharacterController*>(&c) != nullptr;
    r.body = r.character ? nullptr : c.attachedRigidbody();
    // One Rigidbody drives one collider, the first to be built. A further collider of the same
    // body is treated as having none. The count check keeps operator[] from inserting an entry.
    if (r.body && bodies_.count(r.body) && bodies_[r.body] != &r) r.body = nullptr;
    r.desc = c.shape();
    r.scale = r.character ? glm::vec3(1) : c.transform().lossyScale();
    r.trigger = c.isTrigger;
    r.layer = c.object().layer();
    r.kinematic = r.body && r.body->isKinematic();
    r.freezeRotation = r.body && r.body->freezeRotation();
    r.mass = r.body ? r.body->mass : 0;
    // The centre is cleared in a copy. Were it cleared in r.desc, a controller with an offset
    // centre would differ from its snapshot and be rebuilt at every step.
    ShapeDesc desc = r.desc;
    if (r.character) desc.center = glm::vec3(0);
    r.shape = buildShape(desc, r.scale, r.dynamic());
    btCollisionShape* shape = r.shape.shape.get();
    if (r.body) {
        // Bullet takes mass 0 to mean immovable, which suits a kinematic body. A dynamic one gets
        // at least 1e-4, so a mass of 0 still moves, while r.mass keeps the value as set.
        const btScalar mass = r.kinematic ? 0 : std::max(r.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!r.kinematic) shape->calculateLocalInertia(mass, inertia);
        r.motion = std::make_unique<TransformMotion>(c);
        btRigidBody::btRigidBodyConstructionInfo info(mass, r.motion.get(), shape, inertia);
        auto rb = std::make_unique<btRigidBody>(info);
        if (r.kinematic) {
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A sleeping kinematic body would no longer have its pose read from the transform, so
            // it is kept awake.
            rb->setActivationState(DISABLE_DEACTIVATION);
        }
        if (r.freezeRotation) rb->setAngularFactor(0);
        r.object = std::move(rb);
        bodies_[r.body] = &r;
    } else {
        r.object = std::make_unique<btCollisionObject>();
        r.object->setCollisionShape(shape);
        // This object has no motion state, so its pose is set by hand.
        r.object->setWorldTransform(poseOf(c));
        r.object->setCollisionFlags(r.character ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                : btCollisionObject::CF_STATIC_OBJECT);
        // A fixed collider sleeps, so the step neither refreshes its bounds nor pairs it
        // with other sleepers; sync refreshes the bounds when a script moves it.
        r.object->setActivationState(r.character ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    if (r.trigger)
        r.object->setCollisionFlags(r.object->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // This leads from a Bullet object back to its record. The record is held by a unique_ptr, so
    // its address does not change while it lives.
    r.object->setUserPointer(&r);
    r.version = c.transform().version();
    insert(r);
    // This follows insert because dropping overlapping pairs needs the broadphase handle.
    applyIgnores(r, true);
}

void BulletWorld::insert(BodyRecord& r) {
    const int group = groupOf(r.layer), mask = static_cast<int>(layerMask_[r.layer]);
    if (btRigidBody* rb = r.rigid()) {
        world_->addRigidBody(rb, group, mask);
        if (r.dynamic()) {
            // Gravity is set after the body is added, since adding it makes Bullet assign the
            // world's gravity.
            const bool gravity = r.body->useGravity;
            rb->setFlags(gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(gravity ? world_->getGravity() : btVector3(0, 0, 0));
        }
    } else {
        world_->addCollisionObject(r.object.get(), group, mask);
    }
}

// Takes apart what build made, in the order that the references demand: joints, ignore lists,
// world, then the object before the motion state and shape it points to. The record itself stays,
// ready for another build.
void BulletWorld::unbuild(BodyRecord& r) {
    for (auto& j : joints_)
        if (j->a == &r || j->b == &r) {
            world_->removeConstraint(j->constraint.get());
            j->constraint.reset();
            j->a = j->b = nullptr;
        }
    // This must run while r.object still exists, as the other objects hold raw pointers to it in
    // their ignore lists.
    applyIgnores(r, false);
    if (btRigidBody* rb = r.rigid())
        world_->removeRigidBody(rb);
    else
        world_->removeCollisionObject(r.object.get());
    if (r.body) bodies_.erase(r.body);
    r.object.reset();
    r.motion.reset();
    r.shape = BuiltShape();
}

// Replaces the Bullet object but keeps the record and its id, so trigger and contact pairs carry
// on without a false exit or enter. The new body would start at rest, so the velocities are
// carried over, apart from spin when rotation is frozen.
void BulletWorld::rebuild(BodyRecord& r) {
    btVector3 v(0, 0, 0), w(0, 0, 0);
    const bool hadBody = r.rigid() != nullptr;
    if (hadBody) {
        v = r.rigid()->getLinearVelocity();
        w = r.rigid()->getAngularVelocity();
    }
    unbuild(r);
    build(r);
    if (hadBody && r.dynamic()) {
        r.rigid()->setLinearVelocity(v);
        r.rigid()->setAngularVelocity(r.freezeRotation ? btVector3(0, 0, 0) : w);
    }
}

bool BulletWorld::needsRebuild(const BodyRecord& r, bool bodyChanged) const {
    const Collider& c = *r.collider;
    if (!(c.shape() == r.desc) || c.isTrigger != r.trigger) return true;
    // The world scale can only have changed when the transform did.
    if (!r.character && c.transform().version() != r.version &&
        glm::any(
            glm::greaterThan(glm::abs(c.transform().lossyScale() - r.scale), glm::vec3(1e-5f))))
        return true;
    // The check made at every step looks only at settings of the body already in use. Which body
    // the collider belongs to is worked out only when bodyChanged asks.
    if (!bodyChanged)
        return r.body && (r.body->isKinematic() != r.kinematic ||
                          r.body->freezeRotation() != r.freezeRotation || r.body->mass != r.mass);
    Rigidbody* body = r.character ? nullptr : c.attachedRigidbody();
    if (body != r.body) {
        auto it = bodies_.find(body);
        // No rebuild is needed if another collider already drives this body and this record has
        // none, because build would come to the same result again.
        return !(body && it != bodies_.end() && it->second != &r && !r.body);
    }
    return body && (body->isKinematic() != r.kinematic ||
                    body->freezeRotation() != r.freezeRotation || body->mass != r.mass);
}

std::vector<BodyRecord*> BulletWorld::carriedWith(const BodyRecord& r) const {
    // A body's extra colliders, on its object or on objects below it without a body of
    // their own, ride with it and never collide with it or with each other.
    const Object& object = r.collider->object();
    const Rigidbody* carrier = object.getInParent<Rigidbody>();
    std::vector<BodyRecord*> out;
    auto consider = [&](const Collider* c) {
        BodyRecord* o = c == r.collider ? nullptr : recordOf(*c);
        // Comparing the nearest body leaves out colliders below a child that has a Rigidbody of
        // its own. Records without a Bullet object are skipped.
        if (o && o->object && c->object().getInParent<Rigidbody>() == carrier) out.push_back(o);
    };
    if (!carrier) {
        // With no body above, only the colliders on this same object are grouped.
        for (const Collider* c : object.getAll<Collider>())
            consider(c);
        return out;
    }
    for (const Collider* c : carrier->object().getAllInChildren<Collider>(true))
        consider(c);
    return out;
}

void BulletWorld::applyIgnores(BodyRecord& r, bool ignore) {
    for (BodyRecord* o : carriedWith(r)) {
        r.object->setIgnoreCollisionCheck(o->object.get(), ignore);
        o->object->setIgnoreCollisionCheck(r.object.get(), ignore);
    }
    // The pairs set through ignore are kept by collider, so they are applied again to each newly
    // built object.
    for (const auto& [a, b] : ignored_) {
        const Collider* other = a == r.collider ? b : b == r.collider ? a : nullptr;
        BodyRecord* o = other ? recordOf(*other) : nullptr;
        if (!o || !o->object) continue;
        r.object->setIgnoreCollisionCheck(o->object.get(), ignore);
        o->object->setIgnoreCollisionCheck(r.object.get(), ignore);
        if (ignore)
            broadphase_->getOverlappingPairCache()->removeOverlappingPair(
                r.object->getBroadphaseHandle(), o->object->getBroadphaseHandle(),
                dispatcher_.get());
    }
}

void BulletWorld::add(Collider& c) {
    if (recordOf(c)) return;
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& r = *owned;
    // Ids only grow and are not handed out again, so a stored PairKey cannot come to mean a newer
    // collider.
    r.id = nextId_++;
    r.collider = &c;
    records_[r.id] = std::move(owned);
    byCollider_[&c] = &r;
    build(r);
}

void BulletWorld::remove(Collider& c) {
    BodyRecord* r = recordOf(c);
    if (!r) return;
    // Exit hooks run first, while the collider still has its record.
    endPairsOf(*r);
    unbuild(*r);
    byCollider_.erase(&c);
    records_.erase(r->id);
    // Another collider on the same object may now be that body's shape.
    if (Rigidbody* body = c.attachedRigidbody()) bodyChanged(*body);
}

// Unlike remove, this also drops the ignored pairs. Those are keyed by raw pointers, which must
// not outlast the collider, while a collider that is removed and added again keeps its pairs.
void BulletWorld::forget(Collider& c) {
    remove(c);
    std::erase_if(ignored_, [&](const auto& p) { return p.first == &c || p.second == &c; });
}

void BulletWorld::bodyChanged(Rigidbody& body) {
    for (Collider* c : body.object().getAll<Collider>())
        if (BodyRecord* r = recordOf(*c); r && needsRebuild(*r, true)) rebuild(*r);
}

void BulletWorld::endPairsOf(BodyRecord& r) {
    // The ended pairs are copied out and erased before any hook runs, since a hook may change the
    // map. Contact pairs go without a call, so touching again later counts as a new collision.
    std::vector<PairState> ended;
    for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
        if (it->first.first == r.id || it->first.second == r.id) {
            ended.push_back(it->second);
            it = triggerPairs_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(contactPairs_,
                  [&](const PairKey& k) { return k.first == r.id || k.second == r.id; });
    for (const PairState& p : ended) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        callComponents(*a, [&](Component& c) { c.onTriggerExit(*b); });
        callComponents(*b, [&](Component& c) { c.onTriggerExit(*a); });
    }
}

void BulletWorld::sync(BodyRecord& r) {
    // A rebuild also refreshes the stored layer and version, so the checks below then find nothing
    // left to do.
    if (needsRebuild(r, false)) rebuild(r);
    const Collider& c = *r.collider;
    if (c.object().layer() != r.layer) {
        r.layer = c.object().layer();
        btBroadphaseProxy* proxy = r.object->getBroadphaseHandle();
        proxy->m_collisionFilterGroup = groupOf(r.layer);
        proxy->m_collisionFilterMask = static_cast<int>(layerMask_[r.layer]);
        // Contact data cached under the old layer is dropped.
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    }
    // writeBack stores the version after its own moves, so a difference here means that something
    // else moved the transform.
    if (c.transform().version() != r.version) {
        r.version = c.transform().version();
        if (r.dynamic()) {
            r.rigid()->setWorldTransform(poseOf(c));
            // The interpolation pose is set too, so that it does not lag behind at the old place.
            r.rigid()->setInterpolationWorldTransform(poseOf(c));
            r.rigid()->activate(true);
        } else if (!r.body) {
            // A kinematic body is not handled here, because its motion state reads the transform.
            // Fixed colliders and the character need their bounds refreshed by hand.
            r.object->setWorldTransform(poseOf(c));
            world_->updateSingleAabb(r.object.get());
            wakeBodiesAround(*r.object);
        }
    }
    if (r.dynamic()) {
        btRigidBody& rb = *r.rigid();
        // The damping depends on the step length, so it is set at each step, which also picks up
        // edits to the plain drag fields.
        rb.setDamping(dampingFor(r.body->drag, dt_), dampingFor(r.body->angularDrag, dt_));
        const bool gravity = r.body->useGravity;
        rb.setFlags(gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(gravity ? world_->getGravity() : btVector3(0, 0, 0));
        // The solver changes velocities on impact, so the speed before the step is kept for the
        // collision reports.
        r.stepStartVelocity = toGlm(rb.getLinearVelocity());
    }
}

void BulletWorld::step(float dt) {
    dt_ = dt;
    for (auto& [id, r] : records_)
        sync(*r);
    syncJoints();
    // The fixed step equals dt, so Bullet takes one substep and has no remainder to interpolate.
    world_->stepSimulation(dt, 1, dt);
    writeBack();
    updateTriggers();
    updateCollisions();
}

void BulletWorld::writeBack() {
    std::vector<std::pair<int, BodyRecord*>> moved;
    for (auto& [id, r] : records_) {
        // A sleeping body has not moved, so its transform is left alone.
        if (!r->dynamic() || !r->rigid()->isActive()) continue;
        int depth = 0;
        for (const Transform* t = r->collider->transform().parent(); t; t = t->parent())
            ++depth;
        moved.emplace_back(depth, r.get());
    }
    // Parents first, so that moving a parent never displaces a child already placed.
    std::stable_sort(moved.begin(), moved.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, r] : moved) {
        const btTransform& t = r->rigid()->getWorldTransform();
        r->collider->transform().setPositionAndRotation(toGlm(t.getOrigin()),
                                                        toGlm(t.getRotation()));
    }
    // This is a second loop because placing one transform may change the version of another below
    // it. Storing versions too early would make sync take that for a script's move.
    for (auto& [depth, r] : moved)
        r->version = r->collider->transform().version();
}

namespace {

// What a contact test of `trigger` against the whole world would find of `movers`: the
// same boxes met and the same filter, without working out its overlaps with everything else.
void testAgainst(btCollisionWorld& world, btCollisionObject& trigger,
                 const std::vector<BodyRecord*>& movers, Touching& touching) {
    btVector3 lo, hi;
    trigger.getCollisionShape()->getAabb(trigger.getWorldTransform(), lo, hi);
    for (BodyRecord* m : movers) {
        // The mover's bounds come from the broadphase, while the trigger's were worked out afresh
        // above. The layer filter is asked here because contactPairTest does not apply it.
        btBroadphaseProxy* proxy = m->object->getBroadphaseHandle();
        if (m->object.get() == &trigger ||
            !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax) ||
            !touching.needsCollision(proxy))
            continue;
        world.contactPairTest(&trigger, m->object.get(), touching);
    }
}

} // namespace

void BulletWorld::updateTriggers() {
    // A pair needs a body or the capsule on one side. A still trigger is tested against
    // those few only: against the world it would also work out how deep it overlaps every
    // wall and floor of the house, every step.
    std::vector<BodyRecord*> movers;
    for (auto& [id, r] : records_)
        if (r->moving() && r->object->getBroadphaseHandle()) movers.push_back(r.get());
    // Keys put the lower id first, so two triggers that find each other yield one pair.
    std::map<PairKey, PairState> now;
    for (auto& [id, r] : records_) {
        if (!r->trigger) continue;
        Touching touching(r->object.get(), nullptr, layerMask_[r->layer], QueryTriggers::Collide,
                          groupOf(r->layer));
        // A moving trigger may meet fixed colliders as well, so it is tested against the whole
        // world.
        if (r->moving())
            world_->contactTest(r->object.get(), touching);
        else
            testAgainst(*world_, *r->object, movers, touching);
        for (const auto& [other, hit] : touching.hits) {
            if (!other || other == r.get() || !(r->moving() || other->moving())) continue;
            BodyRecord* first = r->id < other->id ? r.get() : other;
            BodyRecord* second = first == r.get() ? other : r.get();
            now.emplace(PairKey{first->id, second->id},
                        PairState{first->collider, second->collider});
        }
    }
    enum class Kind { Enter, Stay, Exit };
    std::vector<std::pair<Kind, PairKey>> events;
    std::map<PairKey, PairState> all = triggerPairs_;
    // Old and new pairs are merged. If A and B touched before and B and C touch now, A exits, B
    // stays and C enters.
    all.insert(now.begin(), now.end());
    for (const auto& [key, state] : all) {
        const bool was = triggerPairs_.count(key) > 0, is = now.count(key) > 0;
        events.emplace_back(was && is ? Kind::Stay : is ? Kind::Enter : Kind::Exit, key);
    }
    // The set is replaced before any hook runs. If a hook removes a collider, endPairsOf then sees
    // the current pairs and does not end again one that is already exiting.
    triggerPairs_ = now;
    for (const auto& [kind, key] : events) {
        // A call before this one may have ended the pair (an object switched off).
        if (kind != Kind::Exit && !triggerPairs_.count(key)) continue;
        const PairState& p = all[key];
        // The references are read just before the calls, as an earlier hook may have destroyed
        // either collider.
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        auto hook = [kind](Component& c, Collider& other) {
            if (kind == Kind::Enter) c.onTriggerEnter(other);
            if (kind == Kind::Stay) c.onTriggerStay(other);
            if (kind == Kind::Exit) c.onTriggerExit(other);
        };
        callComponents(*a, [&](Component& c) { hook(c, *b); });
        callComponents(*b, [&](Component& c) { hook(c, *a); });
    }
}

void BulletWorld::updateCollisions() {
    struct Contact {
        Ref<Collider> a, b;
        glm::vec3 point, normalOnB, velocityA, velocityB;
    };
    std::map<PairKey, Contact> now;
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        BodyRecord* ra = owner(m->getBody0());
        BodyRecord* rb = owner(m->getBody1());
        if (!ra || !rb || ra->trigger || rb->trigger || !(ra->dynamic() || rb->dynamic())) continue;
        // Of the points within the slop, the one with the smallest distance is used. Distances
        // 0.002, -0.01 and 0.02 give the second, and the third is no contact at all.
        int deepest = -1;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() < kContactSlop &&
                (deepest < 0 ||
                 m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()))
                deepest = k;
        if (deepest < 0) continue;
        // Bullet may list the two bodies in either order. Sorting by id keeps the key the same
        // from step to step.
        if (ra->id > rb->id) std::swap(ra, rb);
        const btManifoldPoint& cp = m->getContactPoint(deepest);
        // Bullet's normal points from its second body towards its first. After a swap it is
        // negated, so that it points from b towards a.
        const bool flipped = owner(m->getBody0()) != ra;
        const glm::vec3 n = toGlm(flipped ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB);
        now[{ra->id, rb->id}] = {
            ra->collider,
            rb->collider,
            toGlm((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f),
            n,
            ra->dynamic() ? ra->stepStartVelocity : glm::vec3(0),
            rb->dynamic() ? rb->stepStartVelocity : glm::vec3(0)};
    }
    std::set<PairKey> previous;
    // contactPairs_ is renewed before the hooks, so a removal inside a hook acts on the current
    // set.
    previous.swap(contactPairs_);
    for (const auto& [key, c] : now)
        contactPairs_.insert(key);
    for (const auto& [key, c] : now) {
        // Only a pair that was not touching after the previous step is reported.
        if (previous.count(key)) continue;
        Collider* a = c.a.get();
        Collider* b = c.b.get();
        if (!a || !b) continue;
        // Each side gets its own velocity relative to the other. For a falling at (0, -5, 0) onto
        // a fixed b, a is told (0, -5, 0) and b is told (0, 5, 0).
        const Collision onA{b, c.point, c.normalOnB, c.velocityA - c.velocityB};
        const Collision onB{a, c.point, -c.normalOnB, c.velocityB - c.velocityA};
        callComponents(*a, [&](Component& comp) { comp.onCollisionEnter(onA); });
        // b is looked up again because a's hooks may have destroyed it.
        if (Collider* still = c.b.get())
            callComponents(*still, [&](Component& comp) { comp.onCollisionEnter(onB); });
    }
}

void BulletWorld::ignore(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    const auto key = orderedPair(&a, &b);
    const bool present = ignored_.count(key) > 0;
    if (present == ignore) return;
    BodyRecord* ra = recordOf(a);
    BodyRecord* rb = recordOf(b);
    if (ignore) ignored_.insert(key);
    // Without both records the pair is only remembered, and applyIgnores puts it into effect when
    // they are built.
    if (ra && rb) {
        ra->object->setIgnoreCollisionCheck(rb->object.get(), ignore);
        rb->object->setIgnoreCollisionCheck(ra->object.get(), ignore);
        // A pair already touching keeps its contact points unless the pair is dropped.
        broadphase_->getOverlappingPairCache()->removeOverlappingPair(
            ra->object->getBroadphaseHandle(), rb->object->getBroadphaseHandle(),
            dispatcher_.get());
        // A sleeping body that rested on the other collider has to wake to start falling.
        for (BodyRecord* r : {ra, rb})
            if (r->dynamic()) r->object->activate(true);
    }
    if (!ignore) ignored_.erase(key);
}

bool BulletWorld::ignoring(const Collider& a, const Collider& b) const {
    return ignored_.count(orderedPair(&a, &b)) > 0;
}

void BulletWorld::ignoreLayers(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= layers::kCount || b >= layers::kCount) return;
    if (ignore) {
        // Both entries change together, so the matrix stays symmetric. Ignoring layers 3 and 5
        // clears 5 from entry 3 and 3 from entry 5. This is why ignoringLayers need read only one
        // of them.
        layerMask_[a] &= ~layers::maskOf(b);
        layerMask_[b] &= ~layers::maskOf(a);
    } else {
        layerMask_[a] |= layers::maskOf(b);
        layerMask_[b] |= layers::maskOf(a);
    }
    for (auto& [id, r] : records_) {
        btBroadphaseProxy* proxy = r->object->getBroadphaseHandle();
        // Each proxy holds its own copy of the mask, so existing objects are updated too.
        proxy->m_collisionFilterMask = static_cast<int>(layerMask_[r->layer]);
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
        if (r->dynamic()) r->object->activate(true);
    }
}

bool BulletWorld::ignoringLayers(int a, int b) const {
    if (a < 0 || b < 0 || a >= layers::kCount || b >= layers::kCount) return false;
    return !(layerMask_[a] & layers::maskOf(b));
}

// Sleeping bodies do not notice a fixed collider or the capsule moving into them.
void BulletWorld::wakeBodiesAround(const btCollisionObject& moved) {
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // Only sleeping dynamic bodies whose bounds overlap the moved object's new bounds are
            // woken.
            if (!o->isStaticOrKinematicObject() && !o->isActive()) o->activate(true);
            return true;
        }
    } wake;
    btVector3 lo, hi;
    moved.getCollisionShape()->getAabb(moved.getWorldTransform(), lo, hi);
    broadphase_->aabbTest(lo, hi, wake);
}

BodyRecord* BulletWorld::record(const Collider& c) const {
    return recordOf(c);
}

BodyRecord* BulletWorld::record(const Rigidbody& b) const {
    // The cast is there only because the map's keys are non-const pointers. The result is null for
    // a body that drives no collider.
    auto it = bodies_.find(const_cast<Rigidbody*>(&b));
    return it == bodies_.end() ? nullptr : it->second;
}

} // namespace creak::physics
