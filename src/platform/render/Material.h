#pragma once

#include "platform/core/Color.h"
#include "platform/core/ImageData.h"
#include "platform/render/Shaders.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace creak {

using TexturePtr = std::shared_ptr<const ImageData>;

// How a surface is drawn: a shader family chosen by name, a main colour, and
// textures, floats and colours by property name ("_MainTex", "_BumpMap",
// "_BumpMapIntensity", "_Detail", "_EmitTex", "_EmitColor"). Renderers share
// materials; copy one (clone) to change it for one renderer only.
class Material {
  public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kBumpMap = "_BumpMap";
    static constexpr std::string_view kBumpMapIntensity = "_BumpMapIntensity";
    static constexpr std::string_view kDetail = "_Detail";
    static constexpr std::string_view kEmitTex = "_EmitTex";
    static constexpr std::string_view kEmitColor = "_EmitColor";

    explicit Material(std::string_view shader = shaders::kDiffuse, std::string name = "");

    std::string name;
    Color color = Color::white();
    // Metres of world space per repeat of the textures, taken along the surface's
    // dominant axis (so any size of wall or floor has the same texel density);
    // 0: the mesh's own UVs.
    float worldTiling = 0;

    const std::string& shaderName() const { return shaderName_; }
    ShaderFamily family() const { return family_; }
    // A new family also brings back that family's own render queue.
    void setShader(std::string_view name);

    int renderQueue() const;
    void setRenderQueue(int queue) { queue_ = queue; }

    // An empty texture removes the property.
    void setTexture(std::string_view property, TexturePtr texture);
    TexturePtr texture(std::string_view property) const;
    void setFloat(std::string_view property, float value) {
        floats_[std::string(property)] = value;
    }
    float getFloat(std::string_view property, float fallback = 0) const;
    // "_Color" is the main colour.
    void setColor(std::string_view property, Color value);
    Color getColor(std::string_view property, Color fallback = Color::white()) const;

    // A separate copy, named after this one.
    std::shared_ptr<Material> clone() const;

  private:
    std::string shaderName_;
    ShaderFamily family_ = ShaderFamily::Diffuse;
    int queue_ = -1; // -1: the family's own
    std::map<std::string, TexturePtr, std::less<>> textures_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace creak
