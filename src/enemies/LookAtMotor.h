#pragma once

#include "platform/core/Component.h"

#include <string>

namespace creak {

// Turns its bone (an enemy's head) toward a target after the animation has posed it,
// blended with the animated pose by `weight`. Switched on and off through `enabled`;
// a carrier with two motors tells them apart by `motorName` ("LookAtMotorShot" aims).
class LookAtMotor : public Component {
  public:
    Ref<Object> target;
    float weight = 1;
    std::string motorName;

    void lateUpdate() override;
};

} // namespace creak
