#include "platform/input/Keys.h"

#include <array>

namespace creak {

namespace {
const std::array<std::string, static_cast<std::size_t>(Key::Count)>& names() {
    static const auto table = [] {
        std::array<std::string, static_cast<std::size_t>(Key::Count)> n;
        std::size_t i = 0;
        for (char c = 'a'; c <= 'z'; ++c)
            n[i++] = std::string(1, c);
        for (char c = '0'; c <= '9'; ++c)
            n[i++] = std::string(1, c);
        for (int f = 1; f <= 12; ++f)
            n[i++] = "f" + std::to_string(f);
        for (const char* s : {"space", "escape", "return", "tab", "backspace", "delete",
                              "left shift", "right shift", "left ctrl", "right ctrl", "left alt",
                              "right alt", "up", "down", "left", "right"})
            n[i++] = s;
        return n;
    }();
    return table;
}
} // namespace

std::optional<Key> keyFromName(std::string_view name) {
    const auto& n = names();
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

const std::string& keyName(Key key) {
    return names()[static_cast<std::size_t>(key)];
}

} // namespace creak
