#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace creak {

// Keyboard keys by code; names are lower case: "a".."z", "0".."9", "f1".."f12",
// "space", "escape", "return", "tab", "backspace", "delete", "left shift",
// "right shift", "left ctrl", "right ctrl", "left alt", "right alt", "up", "down",
// "left", "right".
enum class Key : int {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    Delete,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Up,
    Down,
    Left,
    Right,
    Count
};

std::optional<Key> keyFromName(std::string_view name);
const std::string& keyName(Key key);

} // namespace creak
