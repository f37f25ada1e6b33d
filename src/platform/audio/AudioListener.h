#pragma once

#include "platform/core/Component.h"

namespace creak {

// Where the scene is heard from; put it on the camera object. With several, the
// first one enabled is used.
class AudioListener : public Component {
  public:
    void onEnable() override;
    void onDisable() override;
};

} // namespace creak
