#include "player/LexFirstPersonController.h"

#include "game_flow/StoredKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/PeerFields.h"
#include "platform/reflect/Registry.h"
#include "platform/scene_io/Contract.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "player/FixedTouchField.h"
#include "player/Footsteps.h"
#include "player/Joystick.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace creak {

namespace {

constexpr float kLookScale = 0.055f;
constexpr float kFloorRayLength = 2;
constexpr float kFallingSoundAfter = 0.6f;
constexpr float kWalkOffStartSpeed = -13;
constexpr float kChainedJumpFriction = 1.4f;
constexpr float kLandedJumpFriction = 1.2f;
constexpr float kCrouchAnimTime = 0.2f;
constexpr float kMultipleJumpTime = 0.2f;
constexpr float kBlinkHalf = 0.3f;
// A jump buys more air time before a fall hurts than walking off an edge does.
struct FallLimits {
    float hurt, dead;
};
constexpr FallLimits kAfterJump{0.9f, 1.2f};
constexpr FallLimits kWalkedOff{0.35f, 0.5f};

struct FallDamage {
    float hurt, dead;
};
constexpr std::array<FallDamage, 6> kFallDamage{{
    {-10, -20},  // Normal
    {-5, -10},   // Easy
    {-25, -35},  // Hard
    {-35, -50},  // Extreme
    {-10, -20},  // Practice
    {-50, -100}, // Impossible
}};

glm::vec3 clampLength(glm::vec3 v, float max) {
    const float length = glm::length(v);
    return length > max ? v * (max / length) : v;
}

void setActive(const Ref<Object>& o, bool active) {
    if (o) o->setActive(active);
}

Transform* firstChildSteps(Transform* t, int steps) {
    for (int i = 0; i < steps && t; ++i)
        t = t->childCount() > 0 ? t->child(0) : nullptr;
    return t;
}

bool isUnitAxis(const glm::vec3& d) {
    for (const glm::vec3& axis : {kForward, -kForward, kRight, -kRight, kUp, -kUp})
        if (d == axis) return true;
    return false;
}

} // namespace

bool LexFirstPersonController::fallDamageFor(int difficulty, float& hurt, float& dead) {
    if (difficulty < 0 || difficulty >= int(kFallDamage.size())) return false;
    hurt = kFallDamage[std::size_t(difficulty)].hurt;
    dead = kFallDamage[std::size_t(difficulty)].dead;
    return true;
}

float LexFirstPersonController::lifeLineFill(float health) {
    // nearbyint rounds halves to the even neighbour: 12.25 shows as 0.122.
    return std::nearbyint(health * 10.0f) / 1000.0f;
}

void LexFirstPersonController::awake() {
    fallDamageFor(read(settings(), keys::DiffData), DamageTakenFallHurt, DamageTakenFallDead);
    isGrounded = true;
    PrevGrounded = true;
    if (controller) {
        controller->stepOffset = kStepOffset;
        controller->slopeLimit = kSlopeLimit;
    }
}

void LexFirstPersonController::start() {
    if (!gameController) gameController = scene().find(kGameController);
    for (const auto& o : scene().objects())
        for (const auto& c : o->components())
            if (reflect::typeOf(*c).name == "FreeCameraControl") freeCam_ = c.get();
}

// ---- per frame

void LexFirstPersonController::update() {
    trackGround();
    if (playerEscape) {
        stopForEscape();
        return;
    }
    look();
    showLifeLine();
    restoreStepAndSlope();
    stepSounds();
    keyboardCrouch();
    land();
    fallOutcome();
    classifyFall();
    floorSurface();
    Health = std::clamp(Health, 0.0f, 100.0f);
    keyboardJump();
}

void LexFirstPersonController::trackGround() {
    PrevGrounded = isGrounded;
    isGrounded = controller && controller->isGrounded();
}

void LexFirstPersonController::stopForEscape() {
    walkingSpeed = 0;
    movement = glm::vec3(0);
    jumpVelocity = glm::vec3(0);
}

void LexFirstPersonController::look() {
    if (Falling || menuEnabled || freeCamera()) return;
    LockAxis = _FixedTouchField ? _FixedTouchField->TouchDist : glm::vec2(0);
    const float dt = time().deltaTime;
    XMove = dt * XSensitivity * LockAxis.x * kLookScale;
    YMove = dt * YSensitivity * LockAxis.y * kLookScale;
    if (!playerCaught) {
        xRotation -= YMove;
        const float yaw = gameControllerFlag("mirror") ? -XMove : XMove;
        Transform& b = body();
        b.setRotation(glm::angleAxis(glm::radians(yaw), kUp) * b.rotation());
    }
    xRotation = std::clamp(xRotation, -90.0f, 90.0f);
    if (CameraPivot) CameraPivot->transform().setLocalRotation(eulerToQuat({xRotation, 0, 0}));
}

void LexFirstPersonController::showLifeLine() {
    if (LifeLine) LifeLine->fillAmount = lifeLineFill(Health);
}

void LexFirstPersonController::restoreStepAndSlope() {
    if (tilting) return;
    if (controller) {
        controller->stepOffset = kStepOffset;
        controller->slopeLimit = kSlopeLimit;
    }
    if (isGrounded) {
        fallTimer = 0;
        setFallingSound(false);
    }
}

void LexFirstPersonController::stepSounds() {
    Footsteps* steps = footsteps();
    if (!steps) return;
    const bool moving = controller && controller->velocity() != glm::vec3(0);
    if (moving && (xInput != 0 || zInput != 0) && isGrounded && !Falling)
        steps->walk();
    else
        steps->stopwalk();
    steps->day2 = Health < 100 && Health > 50;
    steps->day3 = Health <= 50;
}

void LexFirstPersonController::keyboardCrouch() {
    if (input().keyDown(Key::C)) crouchcheck();
}

void LexFirstPersonController::land() {
    if (PrevGrounded || !isGrounded || Falling) return;
    if (fallHurt || fallDead || playerCaught || crouchAnimPlay) return;
    playOn(cameraShakeAnim, kLandClip);
    const Footsteps* steps = footsteps();
    if (steps && steps->walkWater) {
        peer::call(soundEffect.get(), "landInWater");
        return;
    }
    peer::call(soundEffect.get(), "playerLandJumpSound",
               {gameControllerFlag("nightmare"), steps && steps->walkGrus});
}

void LexFirstPersonController::fallOutcome() {
    if (!isGrounded || playerCaught) return;
    if (fallDead) {
        log::info(kFallDeadLog);
        fallHurt = false;
        fallDead = false;
        peer::write(&object(), "playerFallDead", true);
        tellEnemiesPlayerDied();
        peer::call(gameController.get(), "CheckInventory");
        SpawnRagdoll(true, true, glm::vec3(0));
        Health += DamageTakenFallDead;
        startRoutine(BlinkingLifeline(3));
    } else if (fallHurt) {
        log::info(kFallHurtLog);
        fallHurt = false;
        fallDead = false;
        startRoutine(waitFall());
    }
}

void LexFirstPersonController::classifyFall() {
    const FallLimits limits = jumping ? kAfterJump : kWalkedOff;
    if (fallTimer >= limits.dead)
        fallDead = true;
    else if (fallTimer >= limits.hurt)
        fallHurt = true;
    if (fallTimer >= kFallingSoundAfter) setFallingSound(true);
}

void LexFirstPersonController::floorSurface() {
    Footsteps* steps = footsteps();
    if (!checkGround || !steps) return;
    const auto hit = scene().service<PhysicsWorld>().raycast(checkGround->transform().position(),
                                                             -kUp, kFloorRayLength, layers::kAll);
    if (!hit) return;
    const Object& floor = hit->collider->object();
    if (floor.compareTag("grus"))
        steps->walkGrus = true;
    else if (floor.compareTag("floor"))
        steps->walkGrus = false;
}

void LexFirstPersonController::keyboardJump() {
    if (jump || !input().keyDown(jumpButton)) return;
    if (jumping || crouched() || menuEnabled || playerCaught || Falling) return;
    jump = true;
}

// ---- per physics step

void LexFirstPersonController::fixedUpdate() {
    if (freeCamera() || !controller) return;
    offerJumpButton();
    readPad();
    if (controller->isGrounded())
        walkGround();
    else
        fly();
    applyGravityAndMove();
}

void LexFirstPersonController::offerJumpButton() {
    if (Selectable* button = jumpGUI ? jumpGUI->get<Selectable>() : nullptr)
        button->interactable = isGrounded && !crouched();
}

void LexFirstPersonController::readPad() {
    const glm::vec3 pad = joystick ? joystick->InputDirection : glm::vec3(0);
    // Full speed only forward: backward and sideways stop at 0.9.
    xInput = std::clamp(pad.x, -0.9f, 0.9f);
    zInput = std::clamp(pad.y, -0.9f, 1.0f);
    if (gameControllerFlag("mirror")) xInput = -xInput;
    const glm::vec3 local = clampLength({xInput, 0, zInput}, 1);
    movement = clampLength(body().transformDirection(local), 1);
}

void LexFirstPersonController::walkGround() {
    movement *= walkingSpeed;
    const float dt = time().deltaTime;
    if (!jump || fallHurt || fallDead || Falling || crouched() || playerCaught || playerEscape ||
        trapped) {
        jumpVelocity = glm::vec3(0, -stickToGroundForce, 0);
        jumping = false;
        // The first landing step arms it; doingMultipleJump clears 0.2 s after landing.
        if (!isInvoking("doingMultipleJumpDone"))
            invoke("doingMultipleJumpDone", kMultipleJumpTime);
        if (!doingMultipleJump) airFriction = kLandedJumpFriction;
    } else {
        jump = false;
        jumping = true;
        jumpVelocity = {movement.x * airFriction, jumpHeight, movement.z * airFriction};
        doingMultipleJump = true;
        cancelInvoke("doingMultipleJumpDone");
        airFriction = moveTowards(airFriction, kChainedJumpFriction, 3 * dt);
    }
    fallTimer = 0;
    setFallingSound(false);
    fallNoJump = false;
}

void LexFirstPersonController::fly() {
    const float dt = time().deltaTime;
    movement *= airSpeed;
    fallTimer += dt;
    if (!jumping && !fallNoJump) {
        // Walking off an edge starts the fall at once.
        fallNoJump = true;
        jumpVelocity.y = kWalkOffStartSpeed;
    }
    if (jumping && crouched()) {
        const float keep = 1 - std::clamp(dt, 0.0f, 1.0f);
        jumpVelocity.x *= keep;
        jumpVelocity.z *= keep;
    }
}

void LexFirstPersonController::applyGravityAndMove() {
    const float dt = time().deltaTime;
    jumpVelocity.y += gravityMultiplier * scene().service<PhysicsWorld>().gravity().y * dt;
    controller->move((movement + jumpVelocity) * dt);
}

// ---- operations

void LexFirstPersonController::Jump() {
    jump = true;
}

void LexFirstPersonController::crouchcheck() {
    if (Falling || playerInHole || playerCaught || trapped || menuEnabled || freeCamera()) return;
    crouch();
}

void LexFirstPersonController::crouch() {
    peer::call(crouchHolder.get(), "crouching");
    if (isGrounded && crouched()) {
        crouchAnimPlay = true;
        invoke("isCrouchingDone", kCrouchAnimTime);
    } else {
        crouchAnimPlay = false;
        cancelInvoke("isCrouchingDone");
    }
}

void LexFirstPersonController::Grounded() {
    isGrounded = true;
    PrevGrounded = true;
}

void LexFirstPersonController::SubtractLifeline(float value) {
    Health += value;
    startRoutine(BlinkingLifeline(3));
}

void LexFirstPersonController::AddLifeline(float value) {
    Health += value;
}

void LexFirstPersonController::StopBlinkingLifeline() {
    sBL = true;
}

void LexFirstPersonController::isCrouchingDone() {
    crouchAnimPlay = false;
}

void LexFirstPersonController::doingMultipleJumpDone() {
    doingMultipleJump = false;
}

void LexFirstPersonController::SpawnRagdoll(bool addForce, bool torque, glm::vec3 direction) {
    if (playerEscape) return;
    if (glm::dot(direction, direction) < 1e-10f) direction = kForward;
    if (!playerRagdoll || !playerRagdollSpawnPoint) return;
    const Transform& at = playerRagdollSpawnPoint->transform();
    Object& ragdoll = scene().instantiate(*playerRagdoll, at.position(), at.rotation());
    // The flashlight follows the body part five first children down.
    if (Transform* follow = firstChildSteps(&ragdoll.transform(), 5))
        peer::call(&object(), "flashlightFollow", {Ref<Object>(follow->object())});
    if (Transform* head = firstChildSteps(&ragdoll.transform(), 3))
        if (direction == kForward || !torque) peer::write(&head->object(), "torque", 0.0f);
    if (Transform* pushed = firstChildSteps(&ragdoll.transform(), 2)) {
        const glm::vec3 dir = isUnitAxis(direction) ? pushed->rotation() * direction : direction;
        peer::write(&pushed->object(), "dir", dir);
        if (!addForce) peer::write(&pushed->object(), "force", 0.0f);
    }
}

void LexFirstPersonController::Look(Ref<Object> target, float speed) {
    if (!target) return;
    const float t = std::clamp(time().deltaTime * speed, 0.0f, 1.0f);
    Transform& b = body();
    glm::vec3 flat = target->transform().position() - b.position();
    flat.y = 0;
    if (glm::length(flat) > 0.00001f)
        b.setRotation(glm::slerp(b.rotation(), lookRotation(glm::normalize(flat)), t));
    const glm::vec3 pivot = CameraPivot ? CameraPivot->transform().position() : b.position();
    const glm::vec3 toTarget = target->transform().position() - pivot;
    const float distance = glm::length(toTarget);
    const float up = distance < 0.00001f ? 0.0f : toTarget.y / distance;
    xRotation += (-60 * up - xRotation) * t;
}

Routine LexFirstPersonController::waitFall() {
    setActive(DifferentSpritesAndButtons, false);
    fallHurt = false;
    fallDead = false;
    peer::call(gameController.get(), "CheckInventory");
    Health += DamageTakenFallHurt;
    startRoutine(BlinkingLifeline(3));
    peer::call(soundEffect.get(), "playerLandBRSound");
    if (Footsteps* steps = footsteps()) {
        steps->stopIdle = true;
        steps->stopwalk();
    }
    Falling = true;
    if (crouched()) peer::call(crouchHolder.get(), "standUp", {false, true});
    playOn(playerCamera, kFallClip);
    walkingSpeed = 0;
    if (Health <= 0 && !playerCaught) {
        // Too hurt to get up: the fall-damage death scene takes over.
        log::info(kFallDeadLog);
        peer::write(&object(), "playerFallDamageDead", true);
        tellEnemiesPlayerDied();
        co_return;
    }
    Animation* camera = playerCamera ? playerCamera->get<Animation>() : nullptr;
    co_await seconds(camera ? camera->length(kFallClip) : 0);
    playOn(playerCamera, kRiseClip);
    co_await seconds(camera ? camera->length(kRiseClip) : 0);
    walkingSpeed = kStandingSpeed;
    if (Footsteps* steps = footsteps()) steps->stopIdle = false;
    Falling = false;
    fallHurt = false;
    fallDead = false;
    if (!playerCaught) setActive(DifferentSpritesAndButtons, true);
}

Routine LexFirstPersonController::BlinkingLifeline(float blinkTime) {
    // The shortest fade there is, so the bar blinks at once even while paused.
    constexpr float kAtOnce = std::numeric_limits<float>::min();
    while (blinkTime > 0) {
        if (LifeLine) LifeLine->crossFadeAlpha(0, kAtOnce, true);
        co_await seconds(kBlinkHalf);
        if (LifeLine) LifeLine->crossFadeAlpha(1, kAtOnce, true);
        blinkTime -= 1;
        if (sBL) {
            sBL = false;
            co_return;
        }
        co_await seconds(kBlinkHalf);
    }
}

// ---- helpers

bool LexFirstPersonController::crouched() const {
    return peer::readBool(crouchHolder.get(), "PlayerHukarSig");
}

bool LexFirstPersonController::freeCamera() const {
    return peer::readBool(freeCam_.get(), "freeCamMode");
}

bool LexFirstPersonController::gameControllerFlag(const char* field) const {
    return peer::readBool(gameController.get(), field);
}

void LexFirstPersonController::tellEnemiesPlayerDied() {
    peer::call(Bob.get(), "playerFallDead");
    peer::call(Buck.get(), "playerFallDead");
    if (!gameControllerFlag("haveGuest")) return;
    peer::call(Hexala.get(), "playerFallDead");
    peer::call(Grandpa.get(), "playerFallDead");
}

void LexFirstPersonController::setFallingSound(bool on) {
    if (fallingSound && fallingSound->activeSelf() != on) fallingSound->setActive(on);
}

void LexFirstPersonController::playOn(const Ref<Object>& holder, const char* clip) {
    if (Animation* anim = holder ? holder->get<Animation>() : nullptr) anim->play(clip);
}

Footsteps* LexFirstPersonController::footsteps() const {
    return playerCamera ? playerCamera->get<Footsteps>() : nullptr;
}

Transform& LexFirstPersonController::body() const {
    return player ? player->transform() : transform();
}

static const auto reflectLexFirstPersonController =
    Type<LexFirstPersonController>("LexFirstPersonController")
        .field("jumpButton", &LexFirstPersonController::jumpButton)
        .field("Health", &LexFirstPersonController::Health)
        .field("walkingSpeed", &LexFirstPersonController::walkingSpeed)
        .field("jumpHeight", &LexFirstPersonController::jumpHeight)
        .field("gravityMultiplier", &LexFirstPersonController::gravityMultiplier)
        .field("stickToGroundForce", &LexFirstPersonController::stickToGroundForce)
        .field("movement", &LexFirstPersonController::movement)
        .field("jumpVelocity", &LexFirstPersonController::jumpVelocity)
        .field("airSpeed", &LexFirstPersonController::airSpeed)
        .field("airFriction", &LexFirstPersonController::airFriction)
        .field("controller", &LexFirstPersonController::controller)
        .field("xInput", &LexFirstPersonController::xInput)
        .field("zInput", &LexFirstPersonController::zInput)
        .field("player", &LexFirstPersonController::player)
        .field("CameraPivot", &LexFirstPersonController::CameraPivot)
        .field("xRotation", &LexFirstPersonController::xRotation)
        .field("XSensitivity", &LexFirstPersonController::XSensitivity)
        .field("YSensitivity", &LexFirstPersonController::YSensitivity)
        .field("Falling", &LexFirstPersonController::Falling)
        .field("isGrounded", &LexFirstPersonController::isGrounded)
        .field("checkGround", &LexFirstPersonController::checkGround)
        .field("fallingSound", &LexFirstPersonController::fallingSound)
        .field("cameraShakeAnim", &LexFirstPersonController::cameraShakeAnim)
        .field("soundEffect", &LexFirstPersonController::soundEffect)
        .field("playerCamera", &LexFirstPersonController::playerCamera)
        .field("crouchHolder", &LexFirstPersonController::crouchHolder)
        .field("LifeLine", &LexFirstPersonController::LifeLine)
        .field("gameController", &LexFirstPersonController::gameController)
        .field("Bob", &LexFirstPersonController::Bob)
        .field("Buck", &LexFirstPersonController::Buck)
        .field("Hexala", &LexFirstPersonController::Hexala)
        .field("Grandpa", &LexFirstPersonController::Grandpa)
        .field("playerRagdoll", &LexFirstPersonController::playerRagdoll)
        .field("playerRagdollSpawnPoint", &LexFirstPersonController::playerRagdollSpawnPoint)
        .field("PrevGrounded", &LexFirstPersonController::PrevGrounded)
        .field("jumping", &LexFirstPersonController::jumping)
        .field("inBur", &LexFirstPersonController::inBur)
        .field("tilting", &LexFirstPersonController::tilting)
        .field("fallHurt", &LexFirstPersonController::fallHurt)
        .field("fallDead", &LexFirstPersonController::fallDead)
        .field("fallTimer", &LexFirstPersonController::fallTimer)
        .field("trapped", &LexFirstPersonController::trapped)
        .field("DamageTakenFallHurt", &LexFirstPersonController::DamageTakenFallHurt)
        .field("DamageTakenFallDead", &LexFirstPersonController::DamageTakenFallDead)
        .field("playerInHole", &LexFirstPersonController::playerInHole)
        .field("DifferentSpritesAndButtons", &LexFirstPersonController::DifferentSpritesAndButtons)
        .field("playerCaught", &LexFirstPersonController::playerCaught)
        .field("fallNoJump", &LexFirstPersonController::fallNoJump)
        .field("crouchAnimPlay", &LexFirstPersonController::crouchAnimPlay)
        .field("doingMultipleJump", &LexFirstPersonController::doingMultipleJump)
        .field("playerEscape", &LexFirstPersonController::playerEscape)
        .field("menuEnabled", &LexFirstPersonController::menuEnabled)
        .field("smallerCrouch", &LexFirstPersonController::smallerCrouch)
        .field("joystick", &LexFirstPersonController::joystick)
        .field("_FixedTouchField", &LexFirstPersonController::_FixedTouchField)
        .field("XMove", &LexFirstPersonController::XMove)
        .field("YMove", &LexFirstPersonController::YMove)
        .field("LockAxis", &LexFirstPersonController::LockAxis)
        .field("jump", &LexFirstPersonController::jump)
        .field("jumpGUI", &LexFirstPersonController::jumpGUI)
        .field("sBL", &LexFirstPersonController::sBL)
        .op("Jump", &LexFirstPersonController::Jump)
        .op("crouchcheck", &LexFirstPersonController::crouchcheck)
        .op("Grounded", &LexFirstPersonController::Grounded)
        .op("SubtractLifeline", &LexFirstPersonController::SubtractLifeline)
        .op("AddLifeline", &LexFirstPersonController::AddLifeline)
        .op("StopBlinkingLifeline", &LexFirstPersonController::StopBlinkingLifeline)
        .op("SpawnRagdoll", &LexFirstPersonController::SpawnRagdoll)
        .op("Look", &LexFirstPersonController::Look)
        .op("isCrouchingDone", &LexFirstPersonController::isCrouchingDone)
        .op("doingMultipleJumpDone", &LexFirstPersonController::doingMultipleJumpDone)
        .op("waitFall", &LexFirstPersonController::waitFall)
        .op("BlinkingLifeline", &LexFirstPersonController::BlinkingLifeline);

static const auto contractLexFirstPersonController =
    Contract<LexFirstPersonController>()
        .objects({LexFirstPersonController::kGameController})
        .tags({"grus", "floor"})
        .clips({LexFirstPersonController::kLandClip, LexFirstPersonController::kFallClip,
                LexFirstPersonController::kRiseClip});

} // namespace creak
