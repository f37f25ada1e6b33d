#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace creak {

class Camera;

// The eye of a house enemy, on a child of its head with a camera used only to project
// the player into the enemy's view. Every frame it decides whether its enemy sees the
// player (a clear line ending on the player, inside the squared sight range of the
// difficulty and posture, inside the view, and nothing making the player unseeable) and
// writes that enemy's `seePlayer`.
class EnemyEye : public Component {
  public:
    static constexpr const char* kPlayerTag = "Player";
    // While the player hides in a dark spot: 7.75 units.
    static constexpr float kDarkHidingRange = 60;
    // Power off divides the range of an enemy that is not hunting.
    static constexpr float kLightsOffDivisor = 16;

    Ref<Object> gameController;
    int layerMask = -1;
    Ref<Object> myTransform;
    Ref<Object> target;
    Ref<Object> targetR;
    Ref<Object> targetL;
    Ref<Camera> cam;
    Ref<Object> bob;
    Ref<Object> buck;
    Ref<Object> hexala;
    Ref<Object> grandpa;
    bool Bob = false;
    bool Buck = false;
    bool Hexala = false;
    bool Grandpa = false;
    float seeRange = 700;
    bool LightsOff = false;
    bool PlayerHideDarkness = false;
    Ref<Object> playerCrouch;
    bool enemyEyeBlocked = false;
    bool hunt = false;

    void start() override;
    void update() override;

    void lightOff();
    void lightOn();
    void PlayerhideShadow();
    void PlayerUnhideShadow();

    // The squared sight range of a difficulty code and posture; false for a code outside
    // the table, which keeps the scene's range.
    static bool seeRangeFor(int difficulty, bool crouching, float& range);

  private:
    // Every frame, in this order.
    void updateRange();
    Object* owningEnemy(const char*& busyFlag) const;
    void judgeSight(Component& enemy, const char* busyFlag, const glm::vec3& from,
                    const glm::vec3& to);
    void judgeView(Component& enemy, const char* busyFlag, const glm::vec3& to);
    void takeBlocking(const glm::vec3& from, const glm::vec3& to);

    bool isPlayer(const Object& hit) const;
    Component* enemyComponent(Object& owner) const;
};

} // namespace creak
