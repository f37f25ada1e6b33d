#pragma once

#include "platform/core/Layers.h"
#include "platform/core/SceneService.h"
#include "platform/physics/Collision.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace creak {

class CharacterJoint;
class Scene;
namespace physics {
class BulletWorld;
}

enum class QueryTriggers { Ignore, Collide };

// Everything but "Ignore Raycast": the layers a query looks at unless told otherwise.
inline constexpr unsigned kDefaultRaycastLayers = ~layers::maskOf(layers::kIgnoreRaycast);

// The physics of one scene: made by scene.service<PhysicsWorld>(). Each physics step
// it brings moved colliders up to date, steps the simulation by the step length, writes
// body poses back to their transforms, then calls, in that order and in the order the
// colliders were registered, trigger enter/stay/exit and collision enter. A collider
// reaches the world when it is enabled; later changes to its fields, its object's layer or
// its transform reach the world, and so the queries, at the next physics step.
class PhysicsWorld : public SceneService {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    int order() const override { return -100; }
    void fixedStep(float dt) override;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      unsigned layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       unsigned layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    // The first collider between two points.
    std::optional<RaycastHit> linecast(const glm::vec3& from, const glm::vec3& to,
                                       unsigned layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders touching or inside the sphere, in registration order.
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                         unsigned layerMask = layers::kAll,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    // Solid contacts between the two stop (or start again); triggers and queries are
    // unaffected. Asking twice is the same as asking once.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoringCollision(const Collider& a, const Collider& b) const;
    // The symmetric 32 x 32 layer matrix: colliders on two ignoring layers neither touch
    // nor trigger each other.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;

    // Called by the components as they come and go.
    void add(Collider& collider);
    void remove(Collider& collider);
    void forget(Collider& collider);
    void bodyChanged(Rigidbody& body);
    void add(CharacterJoint& joint);
    void remove(CharacterJoint& joint);
    void jointChanged(CharacterJoint& joint);

    physics::BulletWorld& backend() { return *impl_; }

  private:
    std::unique_ptr<physics::BulletWorld> impl_;
};

} // namespace creak
