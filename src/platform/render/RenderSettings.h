#pragma once

#include "platform/core/Color.h"
#include "platform/core/SceneService.h"
#include "platform/render/Material.h"

#include <vector>

namespace creak {

class Scene;

enum class SkyMode { None, Color, Material };

// Scene-wide look: ambient light, linear distance fog, the sky and the light maps
// that renderers index with their lightmapIndex. Swapping `lightmaps` for another
// list relights every baked renderer at once.
class RenderSettings : public SceneService {
  public:
    explicit RenderSettings(Scene&) {}

    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    SkyMode sky = SkyMode::Color;
    Color skyColor{0.19f, 0.3f, 0.47f, 1};
    // Drawn behind everything: its colour times "_MainTex" (a panorama, left to
    // right around the horizon, top to bottom from straight up to straight down).
    MaterialPtr skyMaterial;
    std::vector<TexturePtr> lightmaps;

    void setSkyMaterial(MaterialPtr m) {
        skyMaterial = std::move(m);
        sky = skyMaterial ? SkyMode::Material : SkyMode::None;
    }
};

} // namespace creak
