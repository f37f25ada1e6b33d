#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/ShapeFactory.h"

#include <array>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace creak {
class CharacterController;
class CharacterJoint;
class Rigidbody;
} // namespace creak

namespace creak::physics {

// One registered collider and the Bullet object that stands for it.
struct BodyRecord {
    std::uint64_t id = 0; // registration order: the order of every call made for it
    Collider* collider = nullptr;
    Rigidbody* body = nullptr; // set when the collider is the shape of an enabled Rigidbody
    bool character = false;
    ShapeDesc desc;
    glm::vec3 scale{1};
    bool trigger = false;
    bool kinematic = false;
    bool freezeRotation = false;
    int layer = 0;
    float mass = 0;
    std::uint32_t version = 0;
    BuiltShape shape;
    std::unique_ptr<btMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
    glm::vec3 stepStartVelocity{0};

    btRigidBody* rigid() const { return body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
    bool moving() const { return body || character; }
    bool dynamic() const { return body && !kinematic; }
};

struct JointRecord {
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    const BodyRecord* a = nullptr;
    const BodyRecord* b = nullptr;
};

// A capsule sweep result in world space.
struct SweepHit {
    float fraction = 1;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    BodyRecord* record = nullptr;
};

class BulletWorld {
  public:
    BulletWorld();
    ~BulletWorld();

    void step(float dt);

    btDiscreteDynamicsWorld& world() { return *world_; }
    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    std::vector<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& dir,
                                    float maxDistance, unsigned mask, QueryTriggers triggers,
                                    bool all);
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, unsigned mask,
                                         QueryTriggers triggers);

    void ignore(Collider& a, Collider& b, bool ignore);
    bool ignoring(const Collider& a, const Collider& b) const;
    void ignoreLayers(int a, int b, bool ignore);
    bool ignoringLayers(int a, int b) const;

    void add(Collider& c);
    void remove(Collider& c);
    void forget(Collider& c);
    void bodyChanged(Rigidbody& body);
    void add(CharacterJoint& j);
    void remove(CharacterJoint& j);
    void jointChanged(CharacterJoint& j);

    // Character capsule support.
    void placeCharacter(BodyRecord& r, const glm::vec3& capsuleCenter);
    std::optional<SweepHit> sweepCapsule(const BodyRecord& self, float radius, float halfHeight,
                                         const glm::vec3& from, const glm::vec3& to);
    // Pushes the capsule out of what it overlaps; returns the corrected centre.
    glm::vec3 depenetrate(const BodyRecord& self, float radius, float halfHeight, glm::vec3 center);
    std::optional<RaycastHit> rayExcluding(const BodyRecord& self, const glm::vec3& from,
                                           const glm::vec3& to);
    BodyRecord* record(const Collider& c) const;
    BodyRecord* record(const Rigidbody& b) const;
    // The point of the record's shape nearest to `center` and its distance, when it is
    // within `radius`.
    std::optional<std::pair<glm::vec3, float>> closestPoint(const BodyRecord& r,
                                                            const glm::vec3& center, float radius);

    // The world pose of a record's object, the frame its Bullet object lives in.
    static btTransform poseOf(const Collider& c);

  private:
    struct PairState {
        Ref<Collider> a, b;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;

    void build(BodyRecord& r);
    void rebuild(BodyRecord& r);
    void unbuild(BodyRecord& r);
    void insert(BodyRecord& r);
    // Rigidbodies tell when they come, go or switch; `bodyChanged` checks which body it is.
    bool needsRebuild(const BodyRecord& r, bool bodyChanged) const;
    void sync(BodyRecord& r);
    void syncJoints();
    void createJoint(JointRecord& j);
    void applyLimits(JointRecord& j);
    void writeBack();
    void updateTriggers();
    void updateCollisions();
    void endPairsOf(BodyRecord& r);
    void wakeBodiesAround(const btCollisionObject& moved);
    void applyIgnores(BodyRecord& r, bool ignore);
    std::vector<BodyRecord*> carriedWith(const BodyRecord& r) const;
    BodyRecord* recordOf(const Collider& c) const;

    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    PairFilter pairFilter_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::unique_ptr<BodyRecord>> records_;
    std::map<const Collider*, BodyRecord*> byCollider_;
    std::map<Rigidbody*, BodyRecord*> bodies_;
    std::set<std::pair<const Collider*, const Collider*>> ignored_;
    std::array<unsigned, layers::kCount> layerMask_;
    std::map<PairKey, PairState> triggerPairs_;
    std::set<PairKey> contactPairs_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    float dt_ = 0.02f;
};

} // namespace creak::physics
