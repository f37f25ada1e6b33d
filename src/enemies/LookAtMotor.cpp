/*
 * Blends the current rotation of its object toward the direction of the target in lateUpdate, and
 * registers its fields by name for reflection.
 */
#include "enemies/LookAtMotor.h"

#include "platform/core/MathUtil.h"
#include "platform/reflect/Registry.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace creak {

void LookAtMotor::lateUpdate() {
    if (!target) return;
    const glm::vec3 to = target->transform().position() - transform().position();
    // A target at the same spot gives no direction to normalize, so the pose is kept.
    if (glm::dot(to, to) < 1e-8f) return;
    const glm::quat posed = transform().rotation();
    const glm::quat looking = lookRotation(glm::normalize(to));
    // Weight 0 keeps the animated pose, 0.25 turns a quarter of the way and 1 looks straight at
    // the target.
    transform().setRotation(glm::slerp(posed, looking, std::clamp(weight, 0.0f, 1.0f)));
}

namespace {

const auto reflectLookAtMotor = Type<LookAtMotor>("LookAtMotor")
                                    .field("target", &LookAtMotor::target)
                                    .field("weight", &LookAtMotor::weight)
                                    .field("motorName", &LookAtMotor::motorName);

} // namespace

} // namespace creak
