/*
 * Stores a material's shader choice and its properties by name, with fallbacks for those not set.
 * The constructor goes through setShader, so the name, family and queue start out consistent.
 */
#include "platform/render/Material.h"

namespace creak {

Material::Material(std::string_view shader, std::string name_) : name(std::move(name_)) {
    setShader(shader);
}

void Material::setShader(std::string_view n) {
    const ShaderFamily f = shaders::find(n);
    // Compared before family_ is overwritten. A queue set by hand survives a switch within the
    // same family.
    if (f != family_) queue_ = -1;
    family_ = f;
    // An unknown name is replaced, so shaderName() reports the diffuse shader and not the text
    // that was asked for.
    shaderName_ = shaders::known(n) ? std::string(n) : std::string(shaders::kDiffuse);
}

int Material::renderQueue() const {
    return queue_ >= 0 ? queue_ : shaders::defaultQueue(family_);
}

void Material::setTexture(std::string_view property, TexturePtr texture) {
    if (texture)
        textures_[std::string(property)] = std::move(texture);
    else if (auto it = textures_.find(property); it != textures_.end())
        textures_.erase(it);
}

TexturePtr Material::texture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::setColor(std::string_view property, Color value) {
    // The main colour lives in its own member, so it must not also enter the map, where getColor
    // would never look for it.
    if (property == kColor)
        color = value;
    else
        colors_[std::string(property)] = value;
}

Color Material::getColor(std::string_view property, Color fallback) const {
    if (property == kColor) return color;
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

std::shared_ptr<Material> Material::clone() const {
    // The property maps are copied, but both materials still share the images.
    return std::make_shared<Material>(*this);
}

} // namespace creak
