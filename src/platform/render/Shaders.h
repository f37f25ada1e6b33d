#pragma once

#include <string>
#include <string_view>

namespace creak {

// The shader families a material can use, chosen by name.
enum class ShaderFamily {
    Diffuse,                      // lit per pixel
    SelfIlluminDiffuse,           // lit per pixel, plus its own colour as emission
    BumpedDiffuse,                // lit per pixel through "_BumpMap"
    TransparentDiffuse,           // lit per pixel, alpha blended
    VertexLit,                    // lit per vertex
    SelfIlluminVertexLit,         // lit per vertex, plus emission
    TransparentVertexLit,         // lit per vertex, alpha blended
    MobileTransparentVertexColor, // unlit, vertex colour times texture, alpha blended
    DiffuseEmission,              // lit per pixel, plus "_EmitTex" times "_EmitColor"
    Mask,                         // depth only: hides what is drawn after it behind it
    Count
};

namespace shaders {
inline constexpr std::string_view kDiffuse = "Diffuse";
inline constexpr std::string_view kSelfIlluminDiffuse = "Self-Illumin/Diffuse";
inline constexpr std::string_view kBumpedDiffuse = "Bumped Diffuse";
inline constexpr std::string_view kTransparentDiffuse = "Transparent/Diffuse";
inline constexpr std::string_view kVertexLit = "VertexLit";
inline constexpr std::string_view kSelfIlluminVertexLit = "Self-Illumin/VertexLit";
inline constexpr std::string_view kTransparentVertexLit = "Transparent/VertexLit";
inline constexpr std::string_view kMobileTransparentVertexColor = "Mobile/Transparent/Vertex Color";
inline constexpr std::string_view kDiffuseEmission = "Custom/Diffuse Emission";
inline constexpr std::string_view kMask = "Custom/Mask";

// Render queues: opaque things first, then transparent ones back to front.
inline constexpr int kQueueOpaque = 2000;
inline constexpr int kQueueTransparent = 3000;
inline constexpr int kQueueTransparentFirst = 2500; // queues from here on blend

// The family of a name; an unknown name logs one warning (once per name) and reads
// as plain diffuse.
ShaderFamily find(std::string_view name);
bool known(std::string_view name);
std::string_view name(ShaderFamily family);
int defaultQueue(ShaderFamily family);
bool isTransparent(ShaderFamily family);
bool isVertexLit(ShaderFamily family);
bool isSelfIlluminated(ShaderFamily family);
} // namespace shaders

} // namespace creak
