/*
 * A small colour value whose default is opaque white, with conversions to and from a GLM vector so
 * that blending can use vector arithmetic.
 */
#pragma once

#include <glm/vec4.hpp>

namespace creak {

// Linear RGBA, each channel nominally 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr glm::vec4 vec() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Channels are not clamped: from 0 to 1, a t of 1.5 gives 1.5.
inline Color lerp(const Color& a, const Color& b, float t) {
    return Color(a.vec() + (b.vec() - a.vec()) * t);
}

} // namespace creak
