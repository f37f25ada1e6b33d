#pragma once

#include "platform/core/Component.h"

#include <string>

namespace creak {

// Loads a scene by name when asked: what an on-screen button calls to switch scenes.
class SceneLoader : public Component {
  public:
    void loadScene(std::string name);
};

} // namespace creak
