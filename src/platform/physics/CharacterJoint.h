#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace creak {

class Rigidbody;
namespace physics {
struct JointRecord;
}

// One limit of a joint: the angle in degrees, how much of the speed bounces back when
// it is reached (0..1), and the distance before it at which the limit starts to act.
struct SoftJointLimit {
    float limit = 0;
    float bounciness = 0;
    float contactDistance = 0;
};

// A ragdoll joint between the Rigidbody on this object and `connectedBody`: twist about
// `axis` between the low and high twist limits, swing about `swingAxis` within swing1
// and about their cross product within swing2. `anchor` and the axes are in this
// object's local frame. Limits may change at run time. Bullet's limit solver acts at the
// limit itself, so contactDistance is kept for the scene but has no effect. The middle
// (swing1) limit stops short of 90 degrees.
class CharacterJoint : public Component {
  public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0};
    glm::vec3 axis{1, 0, 0};
    glm::vec3 swingAxis{0, 1, 0};
    bool enableCollision = false; // between the two joined bodies

    const SoftJointLimit& lowTwistLimit() const { return lowTwist_; }
    const SoftJointLimit& highTwistLimit() const { return highTwist_; }
    const SoftJointLimit& swing1Limit() const { return swing1_; }
    const SoftJointLimit& swing2Limit() const { return swing2_; }
    void setLowTwistLimit(const SoftJointLimit& l);
    void setHighTwistLimit(const SoftJointLimit& l);
    void setSwing1Limit(const SoftJointLimit& l);
    void setSwing2Limit(const SoftJointLimit& l);

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    void limitsChanged();
    physics::JointRecord* record_ = nullptr;
    SoftJointLimit lowTwist_{-20};
    SoftJointLimit highTwist_{70};
    SoftJointLimit swing1_{40};
    SoftJointLimit swing2_{0};
};

} // namespace creak
