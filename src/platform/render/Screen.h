#pragma once

#include "platform/render/Renderer.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace creak {

class Engine;

// The application's display: resolution, frame-rate cap, vertical sync, pointer
// lock and visibility, quality level. Game code sets what it wants; the window
// applies it before its next frame (headless, nobody does and the values stay).
//
// Quality levels:
//  0 "Low":    at most 2 real-time lights per object, no normal or detail maps
//              (bumped diffuse draws as plain diffuse), bilinear filtering.
//  1 "Medium": at most 4 lights per object, normal maps, no detail maps,
//              trilinear filtering.
//  2 "High":   at most 4 lights per object, normal and detail maps, trilinear
//              filtering.
class Screen {
  public:
    static constexpr int kQualityLevels = 3;

    glm::ivec2 size() const { return size_; }
    bool fullscreen() const { return fullscreen_; }
    // Asks for a new window size (or full screen at that resolution).
    void setResolution(int width, int height, bool fullscreen);
    // Taken by the window when it applies it.
    std::optional<glm::ivec2> takeResolutionRequest();
    // What the window really has now.
    void reportSize(glm::ivec2 size, bool fullscreen);
    // What the last frame cost to draw, as the window reports it.
    const RenderStats& renderStats() const { return renderStats_; }
    void reportRenderStats(const RenderStats& stats) { renderStats_ = stats; }

    int targetFrameRate = -1; // frames per second; <= 0 leaves only vsync to pace
    int vSyncCount = 1;       // 0 off, 1 every refresh
    bool cursorLocked = false;
    bool cursorVisible = true;

    int qualityLevel() const { return quality_; }
    void setQualityLevel(int level);
    static std::string_view qualityName(int level);
    int maxLightsPerObject() const { return quality_ == 0 ? 2 : 4; }
    bool normalMaps() const { return quality_ >= 1; }
    bool detailMaps() const { return quality_ >= 2; }

  private:
    glm::ivec2 size_{1280, 720};
    bool fullscreen_ = false;
    std::optional<glm::ivec2> request_;
    int quality_ = 2;
    RenderStats renderStats_;
};

// The engine's screen, made on first use.
Screen& screenOf(Engine& engine);

} // namespace creak
