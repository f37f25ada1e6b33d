#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace creak {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Makes the first collider on its own object move under the physics step (without a
// collider it does nothing). A kinematic body is moved by its transform (scripts,
// animation), pushes dynamic bodies and ignores forces and velocity changes; switching
// it back to dynamic lets it fall from where it is.
class Rigidbody : public Component {
  public:
    float mass = 1;
    float drag = 0;            // per second, linear velocity *= 1 - drag * dt
    float angularDrag = 0.05f; // the same for angular velocity
    bool useGravity = true;

    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const; // radians per second, world axes
    void setAngularVelocity(const glm::vec3& w);
    glm::vec3 position() const;

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);
    // The usual game-engine explosion: a body whose surface lies within `radius` of
    // `center` gets `force * (1 - d / radius)` (d: distance from the centre to its closest
    // point; radius 0 means no falloff), pushed along the line from the centre, moved down
    // by `upwardsModifier`, to that closest point, and applied there.
    void addExplosionForce(float force, const glm::vec3& center, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;

  private:
    float dt() const;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
};

} // namespace creak
