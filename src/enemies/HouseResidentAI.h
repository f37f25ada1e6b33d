#pragma once

#include "enemies/HouseEnemyAI.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace creak {

// Bob and Buck, the two residents of the house: on top of the shared behaviour they
// catch the player by the head (a model of it held in the hand, lifted toward the face)
// and leave the player's ragdoll behind. Their catch routines are built from the steps
// below.
class HouseResidentAI : public HouseEnemyAI {
  public:
    // Where the held head rests in the hand, and where lifting takes it.
    static constexpr glm::vec3 kHeadRest{-0.0119f, 0.0127f, -0.0071f};
    static constexpr glm::vec3 kHeadRestEuler{121.853f, 35.155f, 120.785f};
    static constexpr glm::vec3 kHeadLifted{-0.05568f, -0.02709f, 0.00483f};
    // How long the head is lifted after the catch starts.
    static constexpr float kLiftTime = 0.2f;
    // From the player's ragdoll to the end of the catch.
    static constexpr float kLetGo = 0.05f;

    Ref<Object> playerHeadHand;
    Ref<Object> playerRagdoll;
    Ref<Object> playerRagdollSpawnPoint;
    Ref<Object> playerCaptureSound;
    // The held head is being lifted (set by the catch routine).
    bool liftPlayer = false;

    using HouseEnemyAI::HouseEnemyAI;

    void update() override;

  protected:
    static void show(const Ref<Object>& o, bool on) {
        if (o) o->setActive(on);
    }
    // The start of the catch: the others told, the head taken and lifted with `clip`
    // playing, the player handed to the caught scene. False when this enemy does not
    // catch (down, or the scene's switch is off).
    bool seizePlayer(const char* clip);
    // After the lift: the capture sound, and the player made to stand up.
    void endLift();
    void playHitSound();
    // The head let go: the player's life taken and the ragdoll pushed away from the
    // enemy with `force`, its head spun with `torque`.
    void dropPlayer(float force, float torque);

  private:
    void liftHead(Transform& head);
};

} // namespace creak
