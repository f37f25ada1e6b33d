/*
 * Keeps what game code asks of the display until the window collects it; a size request waits in
 * one slot, so a newer one replaces it.
 */
#include "platform/render/Screen.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <array>

namespace creak {

void Screen::setResolution(int width, int height, bool fullscreen) {
    request_ = glm::ivec2(std::max(width, 1), std::max(height, 1));
    // The flag changes at once, while size() keeps the old value until reportSize.
    fullscreen_ = fullscreen;
}

std::optional<glm::ivec2> Screen::takeResolutionRequest() {
    auto r = request_;
    request_.reset();
    return r;
}

void Screen::reportSize(glm::ivec2 size, bool fullscreen) {
    size_ = size;
    fullscreen_ = fullscreen;
}

void Screen::setQualityLevel(int level) {
    // Clamps to 0..2, so 7 becomes 2.
    quality_ = std::clamp(level, 0, kQualityLevels - 1);
}

std::string_view Screen::qualityName(int level) {
    static constexpr std::array<std::string_view, kQualityLevels> names = {"Low", "Medium", "High"};
    return names[std::size_t(std::clamp(level, 0, kQualityLevels - 1))];
}

Screen& screenOf(Engine& engine) {
    if (Screen* s = engine.backend<Screen>()) return *s;
    return engine.setBackend(std::make_shared<Screen>());
}

} // namespace creak
