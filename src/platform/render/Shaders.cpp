/*
 * Maps shader names to families and answers what a family needs when drawn. Both directions go
 * through one table indexed by the enum, and the yes-or-no questions are plain comparisons on the
 * family.
 */
#include "platform/render/Shaders.h"

#include "platform/core/Log.h"

#include <array>
#include <optional>
#include <set>

namespace creak::shaders {

namespace {
// Entries must stand in the order of ShaderFamily, because lookup turns an index into a family and
// name does the reverse: index 4 is VertexLit.
constexpr std::array<std::string_view, std::size_t(ShaderFamily::Count)> kNames = {
    kDiffuse,
    kSelfIlluminDiffuse,
    kBumpedDiffuse,
    kTransparentDiffuse,
    kVertexLit,
    kSelfIlluminVertexLit,
    kTransparentVertexLit,
    kMobileTransparentVertexColor,
    kDiffuseEmission,
    kMask};

std::optional<ShaderFamily> lookup(std::string_view n) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == n) return static_cast<ShaderFamily>(i);
    return std::nullopt;
}
} // namespace

ShaderFamily find(std::string_view n) {
    if (auto f = lookup(n)) return *f;
    static std::set<std::string, std::less<>> warned;
    // insert reports whether the name was new, which is what limits the warning.
    if (warned.insert(std::string(n)).second)
        log::warn("unknown shader \"" + std::string(n) + "\", drawing it as \"" +
                  std::string(kDiffuse) + "\"");
    return ShaderFamily::Diffuse;
}

bool known(std::string_view n) {
    return lookup(n).has_value();
}

std::string_view name(ShaderFamily f) {
    return kNames[std::size_t(f)];
}

bool isTransparent(ShaderFamily f) {
    return f == ShaderFamily::TransparentDiffuse || f == ShaderFamily::TransparentVertexLit ||
           f == ShaderFamily::MobileTransparentVertexColor;
}

int defaultQueue(ShaderFamily f) {
    // A mask does not blend, yet it queues at 3000 so that opaque things are drawn before it and
    // stay visible.
    return isTransparent(f) || f == ShaderFamily::Mask ? kQueueTransparent : kQueueOpaque;
}

bool isVertexLit(ShaderFamily f) {
    return f == ShaderFamily::VertexLit || f == ShaderFamily::SelfIlluminVertexLit ||
           f == ShaderFamily::TransparentVertexLit;
}

bool isSelfIlluminated(ShaderFamily f) {
    return f == ShaderFamily::SelfIlluminDiffuse || f == ShaderFamily::SelfIlluminVertexLit;
}

} // namespace creak::shaders
