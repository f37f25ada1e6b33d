#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <glm/vec4.hpp>
#include <vector>

namespace creak {

class Mesh;
struct Bounds;

// Draws the mesh of the object's MeshFilter, submesh i with material i (the last
// material serves the submeshes beyond the list).
class MeshRenderer : public Component {
  public:
    bool castShadows = true;
    bool receiveShadows = true;
    int lightmapIndex = -1; // into the scene's light maps; -1: lit by ambient light
    glm::vec4 lightmapScaleOffset{1, 1, 0, 0}; // uv2 * xy + zw
    std::vector<MaterialPtr> materials;

    // The first material, made (plain diffuse) when there is none. A shared
    // material is first copied for this renderer alone, so that changing it leaves
    // the other renderers that share it as they are.
    Material& material();
    void setMaterial(MaterialPtr m);

    // The named material of the game's material library that this renderer shares
    // (see MaterialLibrary); "" for none. A name that cannot be read logs an error
    // and leaves the renderer a plain material of its own.
    const std::string& sharedMaterial() const { return sharedName_; }
    void setSharedMaterial(const std::string& name);
    // Whether the first material is still the library's shared one.
    bool usesSharedMaterial() const { return shared_; }
    // The first material's colour (what animation curves and scene files drive).
    Color color() const;
    void setColor(Color c);

    const Mesh* mesh() const;
    // The mesh's bounds in world space (zero radius without a mesh).
    Bounds worldBounds() const;

    void onEnable() override;
    void onDisable() override;

  private:
    std::string sharedName_;
    bool shared_ = false;
};

} // namespace creak
