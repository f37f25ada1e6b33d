/*
 * Translates between Key values and their names through one table indexed by the enumerator's
 * value. Both directions read that table, so the name given for a key is found again as the same
 * key.
 */
#include "platform/input/Keys.h"

#include <array>

namespace creak {

namespace {
// In the order of the Key enumeration.
constexpr const char* kNames[] = {
    "a",         "b",          "c",        "d",         "e",      "f",          "g",
    "h",         "i",          "j",        "k",         "l",      "m",          "n",
    "o",         "p",          "q",        "r",         "s",      "t",          "u",
    "v",         "w",          "x",        "y",         "z",      "0",          "1",
    "2",         "3",          "4",        "5",         "6",      "7",          "8",
    "9",         "f1",         "f2",       "f3",        "f4",     "f5",         "f6",
    "f7",        "f8",         "f9",       "f10",       "f11",    "f12",        "space",
    "escape",    "return",     "tab",      "backspace", "delete", "left shift", "right shift",
    "left ctrl", "right ctrl", "left alt", "right alt", "up",     "down",       "left",
    "right"};
// Catches a key added without a name, but not two names swapped: the order has to be kept by hand.
static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));

const std::array<std::string, static_cast<std::size_t>(Key::Count)>& names() {
    static const auto table = [] {
        std::array<std::string, static_cast<std::size_t>(Key::Count)> n;
        for (std::size_t i = 0; i < n.size(); ++i)
            n[i] = kNames[i];
        return n;
    }();
    return table;
}
} // namespace

// Matches exactly, case included: "a" is found at index 0 and gives Key::A, while "A" gives
// nullopt.
std::optional<Key> keyFromName(std::string_view name) {
    const auto& n = names();
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

// The key must be below Key::Count, since it is used as the index directly. The reference points
// into the static table.
const std::string& keyName(Key key) {
    return names()[static_cast<std::size_t>(key)];
}

} // namespace creak
