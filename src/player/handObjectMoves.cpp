#include "player/handObjectMoves.h"

#include "platform/core/Time.h"
#include "platform/reflect/Registry.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace creak {

void handObjectMoves::start() {
    if (goFollow) vectOffset = transform().position() - goFollow->transform().position();
}

void handObjectMoves::update() {
    if (!goFollow) return;
    const Transform& followed = goFollow->transform();
    const float t = std::clamp(speed * 1.5f * time().deltaTime, 0.0f, 1.0f);
    transform().setPositionAndRotation(followed.position() + vectOffset,
                                       glm::slerp(transform().rotation(), followed.rotation(), t));
}

static const auto reflecthandObjectMoves = Type<handObjectMoves>("handObjectMoves")
                                               .field("goFollow", &handObjectMoves::goFollow)
                                               .field("vectOffset", &handObjectMoves::vectOffset)
                                               .field("speed", &handObjectMoves::speed);

} // namespace creak
