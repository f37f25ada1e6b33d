#pragma once

#include "platform/input/Input.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <map>
#include <optional>

namespace creak {

// Turns SDL events into the core's input model: touches with small stable ids,
// the mouse, keys by the names of Keys.h, and a gamepad onto the same axes and keys.
// Positions are pixels of the drawable, from its bottom-left corner.
class SdlInput {
  public:
    static std::optional<Key> keyOf(SDL_Keycode code);
    static std::optional<Key> buttonKey(SDL_GameControllerButton button);

    // `windowSize` in window coordinates, `drawableSize` in pixels.
    void setSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    void handle(const SDL_Event& e, Input& input);
    // The gamepad's sticks, once a frame after the events.
    void applySticks(Input& input);
    // Forgets touches and pads when the window loses focus.
    void reset(Input& input);

  private:
    glm::vec2 toPixels(float x, float y) const;
    int fingerSlot(SDL_FingerID id, bool create);

    glm::ivec2 window_{1280, 720}, drawable_{1280, 720};
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

} // namespace creak
