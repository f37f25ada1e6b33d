/*
 * Keeps the layer names in one fixed table shared by the whole process, indexed by layer number.
 * Numbers outside the table are ignored when defining and give an empty name when read.
 */
#include "platform/core/Layers.h"

#include <array>

namespace creak::layers {

namespace {
std::array<std::string, kCount>& table() {
    static std::array<std::string, kCount> t = [] {
        std::array<std::string, kCount> names;
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        return names;
    }();
    return t;
}
} // namespace

void define(int i, std::string n) {
    if (i >= 0 && i < kCount) table()[static_cast<std::size_t>(i)] = std::move(n);
}

const std::string& name(int i) {
    static const std::string none;
    return i >= 0 && i < kCount ? table()[static_cast<std::size_t>(i)] : none;
}

std::optional<int> index(std::string_view n) {
    // Without this, an empty name would match the first unnamed layer.
    if (n.empty()) return std::nullopt;
    // With duplicate names the lowest number wins.
    for (int i = 0; i < kCount; ++i)
        if (table()[static_cast<std::size_t>(i)] == n) return i;
    return std::nullopt;
}

} // namespace creak::layers
