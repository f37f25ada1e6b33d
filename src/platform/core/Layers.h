#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace creak {

// The 32 named layers objects can be on. 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water" and 5 "UI" are always defined; a game names more.
namespace layers {
inline constexpr int kCount = 32;
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
void define(int index, std::string name);
const std::string& name(int index); // "" for an unnamed layer
std::optional<int> index(std::string_view name);
inline constexpr unsigned maskOf(int layer) {
    return 1u << layer;
}
inline constexpr unsigned kAll = 0xffffffffu;
} // namespace layers

} // namespace creak
