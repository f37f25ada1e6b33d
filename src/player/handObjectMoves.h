#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace creak {

// Makes its object trail another: it keeps the offset it had to the followed object
// when it first became active (in world axes, so it does not swing round with it) and
// turns toward that object's rotation with a lag.
class handObjectMoves : public Component {
  public:
    Ref<Object> goFollow;
    glm::vec3 vectOffset{0};
    float speed = 3;

    void start() override;
    void update() override;
};

} // namespace creak
