#pragma once

#include <glm/vec3.hpp>

namespace creak {

class CharacterController;
class Collider;
class Rigidbody;

// A solid contact that began in the last physics step, seen from one of the two colliders.
struct Collision {
    Collider* collider = nullptr; // the other collider
    glm::vec3 point{0};
    glm::vec3 normal{0};           // from the other collider towards this one
    glm::vec3 relativeVelocity{0}; // this body's velocity minus the other's, before the step
};

// One collider the character capsule ran into during a move.
struct ControllerHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};        // surface normal, towards the capsule
    glm::vec3 moveDirection{0}; // unit direction of the whole move
    float moveLength = 0;       // length of the whole move
};

// Collision flags of one character move.
namespace collision_flags {
inline constexpr unsigned kNone = 0;
inline constexpr unsigned kSides = 1;
inline constexpr unsigned kAbove = 2;
inline constexpr unsigned kBelow = 4;
} // namespace collision_flags

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
};

} // namespace creak
