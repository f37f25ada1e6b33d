#pragma once

#include "platform/core/Color.h"
#include "platform/input/ScreenElement.h"

#include <string_view>

namespace creak {

class Scene;
class SceneRegistry;

// A small scene that shows what the renderer does: a wall lit by a spot light
// beside one left in the dark, self-lit and emissive things, a vertex-lit capsule,
// a transparent box, a laser line, a projected spot, distance fog over a far wall,
// and user-interface widgets drawn on top (a panel with a caption, a button, a
// toggle and a slider).
namespace render_test {
inline constexpr std::string_view kSceneName = "RenderTest";
inline constexpr Color kFogColor{0.62f, 0.55f, 0.7f, 1};
inline constexpr Color kPanelColor{0.1f, 0.7f, 0.3f, 1};
// The panel's place on a 1280x720 screen, in pixels from the bottom-left corner.
inline constexpr ScreenRect kPanelRect{{20, 20}, {300, 110}};

void build(Scene& scene);
void registerScene(SceneRegistry& registry);
} // namespace render_test

} // namespace creak
