#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace creak {

// The house frame: x east (right), y up, z north (forward). A positive yaw turns
// +z towards +x, seen from above clockwise.
inline constexpr glm::vec3 kRight{1, 0, 0};
inline constexpr glm::vec3 kUp{0, 1, 0};
inline constexpr glm::vec3 kForward{0, 0, 1};

// Euler angles in degrees, applied roll (z) first, then pitch (x), then yaw (y).
glm::quat eulerToQuat(const glm::vec3& degrees);
// The inverse of eulerToQuat, each angle in [0, 360).
glm::vec3 quatToEuler(const glm::quat& q);

// A rotation whose forward is `forward` and whose up is as close to `up` as it can be.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);

glm::mat4 composeTRS(const glm::vec3& t, const glm::quat& r, const glm::vec3& s);

float moveTowards(float current, float target, float maxDelta);

} // namespace creak
