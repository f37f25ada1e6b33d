#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/input/ScreenElement.h"

namespace creak {

class UiMesh;

// Something a canvas draws: an image or a text. Its quads are tinted by `color`,
// by the tint of a widget that uses it as its look (pressed, disabled) and by its
// cross-fade alpha. A raycast target catches the pointers that land on it.
class Graphic : public Component, public ScreenElement {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Fades the alpha multiplier to `alpha` over `duration` seconds of game time,
    // or of real time when `ignoreTimeScale` (so it runs while the game is paused).
    // A duration of 0 or less sets it at once.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    float fadeAlpha() const { return fadeAlpha_; }

    const Color& tint() const { return tint_; }
    void setTint(const Color& tint) { tint_ = tint; }
    // The colour its quads get: colour x tint, alpha also x the fade alpha.
    Color drawColor() const;

    // Adds this frame's quads for the given rectangle (screen pixels); `scale` is
    // the canvas's factor from canvas units to pixels.
    virtual void draw(UiMesh& mesh, const ScreenRect& pixels, float scale) = 0;

    std::optional<ScreenRect> screenRect() const override;
    void update() override;

  private:
    struct Fade {
        float from = 1;
        float to = 1;
        float duration = 0;
        float elapsed = 0;
        bool ignoreTimeScale = false;
        bool running = false;
    };
    Fade fade_;
    float fadeAlpha_ = 1;
    Color tint_ = Color::white();
};

} // namespace creak
