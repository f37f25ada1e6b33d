#pragma once

#include "platform/core/Component.h"
#include "platform/input/Keys.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace creak {

class CharacterController;
class FixedTouchField;
class Image;
class Joystick;

// The player's body: walks the capsule from the walking pad, turns the view from the
// look area, jumps, falls under gravity, turns long falls into injury or death, keeps
// the health and its life bar, and leaves a ragdoll behind when the player dies. Its
// flags are the player state the rest of the game reads and writes.
class LexFirstPersonController : public Component {
  public:
    static constexpr const char* kFallDeadLog = "Player Fall Dead";
    static constexpr const char* kFallHurtLog = "Player Fall Hurt";
    static constexpr const char* kLandClip = "playerLand";
    static constexpr const char* kFallClip = "PlayerFall";
    static constexpr const char* kRiseClip = "PlayerRise";
    static constexpr const char* kGameController = "GameController";
    static constexpr float kStandingSpeed = 7.5f;
    static constexpr float kStepOffset = 0.09f;
    static constexpr float kSlopeLimit = 50;

    Key jumpButton = Key::Space;
    float Health = 100;
    float walkingSpeed = 6;
    float jumpHeight = 6.666f;
    float gravityMultiplier = 2.5f;
    float stickToGroundForce = 10;
    glm::vec3 movement{0};
    glm::vec3 jumpVelocity{0};
    float airSpeed = 1;
    float airFriction = 1.2f;
    Ref<CharacterController> controller;
    float xInput = 0;
    float zInput = 0;
    Ref<Object> player;
    Ref<Object> CameraPivot;
    float xRotation = 0;
    float XSensitivity = 150;
    float YSensitivity = 150;
    bool Falling = false;
    bool isGrounded = true;
    Ref<Object> checkGround;
    Ref<Object> fallingSound;
    Ref<Object> cameraShakeAnim;
    Ref<Object> soundEffect;
    Ref<Object> playerCamera;
    Ref<Object> crouchHolder;
    Ref<Image> LifeLine;
    Ref<Object> gameController;
    Ref<Object> Bob;
    Ref<Object> Buck;
    Ref<Object> Hexala;
    Ref<Object> Grandpa;
    Ref<Object> playerRagdoll;
    Ref<Object> playerRagdollSpawnPoint;
    bool PrevGrounded = true;
    bool jumping = false;
    bool inBur = false;
    bool tilting = false;
    bool fallHurt = false;
    bool fallDead = false;
    float fallTimer = 0;
    bool trapped = false;
    float DamageTakenFallHurt = -10;
    float DamageTakenFallDead = -20;
    bool playerInHole = false;
    Ref<Object> DifferentSpritesAndButtons;
    bool playerCaught = false;
    bool fallNoJump = false;
    bool crouchAnimPlay = false;
    bool doingMultipleJump = false;
    bool playerEscape = false;
    bool menuEnabled = false;
    bool smallerCrouch = false;
    Ref<Joystick> joystick;
    Ref<FixedTouchField> _FixedTouchField;
    float XMove = 0;
    float YMove = 0;
    glm::vec2 LockAxis{0};
    bool jump = false;
    Ref<Object> jumpGUI;
    bool sBL = false;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    void Jump();
    void crouchcheck();
    void Grounded();
    void SubtractLifeline(float value);
    void AddLifeline(float value);
    void StopBlinkingLifeline();
    void SpawnRagdoll(bool addForce, bool torque, glm::vec3 direction);
    void Look(Ref<Object> target, float speed);
    void isCrouchingDone();
    void doingMultipleJumpDone();
    Routine waitFall();
    Routine BlinkingLifeline(float blinkTime);

    // The fill of the life bar for a health: tenths of a percent, halves to even.
    static float lifeLineFill(float health);
    // The fall damage of a difficulty code; false for a code outside the table.
    static bool fallDamageFor(int difficulty, float& hurt, float& dead);

  private:
    // Per frame, in this order.
    void trackGround();
    void stopForEscape();
    void look();
    void showLifeLine();
    void restoreStepAndSlope();
    void stepSounds();
    void keyboardCrouch();
    void land();
    void fallOutcome();
    void classifyFall();
    void floorSurface();
    void keyboardJump();
    // Per physics step.
    void offerJumpButton();
    void readPad();
    void walkGround();
    void fly();
    void applyGravityAndMove();

    void crouch();
    bool crouched() const;
    bool freeCamera() const;
    bool gameControllerFlag(const char* field) const;
    void tellEnemiesPlayerDied();
    void setFallingSound(bool on);
    void playOn(const Ref<Object>& holder, const char* clip);
    class Footsteps* footsteps() const;
    Transform& body() const;

    Ref<Component> freeCam_;
};

} // namespace creak
