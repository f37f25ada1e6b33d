#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <glm/vec4.hpp>
#include <vector>

namespace creak {

class MeshRenderer;

// A scene's baked lighting: the light-map textures and, per baked renderer, its
// index into them and its scale-offset. refresh() puts them into effect, so that
// swapping `maps` for another set and refreshing relights the whole house.
class LightmapStorage : public Component {
  public:
    std::vector<TexturePtr> maps;
    std::vector<Ref<MeshRenderer>> bakedRenderers;
    std::vector<int> bakedIDs;
    std::vector<glm::vec4> bakedScaleOffset;

    void refresh();
    void awake() override { refresh(); }
};

} // namespace creak
