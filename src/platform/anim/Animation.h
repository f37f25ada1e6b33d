#pragma once

#include "platform/anim/AnimationState.h"
#include "platform/anim/PoseMixer.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace creak {

// Plays named clips on its object and the object's descendants. The clips are looked
// up by name in the scene's clip library, then in the engine's (see AnimationSystem).
// Playing clips advance with the scaled frame time after every update and before the
// late updates; their poses are blended by weight, and their events call operations by
// name on the components of this object.
//
// Reflected operations, lower camel case like the C++ ones: "play" (name), "playDefault",
// "crossFade" (name, seconds), "stop" (name), "stopAll", "setSpeed" (name, speed),
// "setTime" (name, seconds), "setNormalizedTime" (name, fraction).
class Animation : public Component {
  public:
    static constexpr float kDefaultFade = 0.3f;

    // The clips this object may play, by library name. A name with a set in front
    // ("Skalbagge/idle") is played by its last part ("idle").
    std::vector<std::string> clips;
    std::string clip;              // the default clip, playable even when not listed
    bool playAutomatically = true; // play the default clip when first active

    // Stops every other clip and plays this one at full weight, from 0 unless it is
    // playing already. False (with one warning per name) when the object has no such clip.
    bool play(const std::string& name);
    bool play();
    // Fades this clip in and every other out over `duration` seconds; the weights always
    // sum to 1. A clip not playing starts from 0; with nothing playing it simply plays.
    bool crossFade(const std::string& name, float duration = kDefaultFade);
    // Stopping rewinds the clip; the object keeps its last pose.
    void stop(const std::string& name);
    void stop();
    bool isPlaying(const std::string& name) const;
    bool isPlaying() const;

    // The playback state of a clip (speed, time, weight), or nullptr with one warning.
    AnimationState* state(const std::string& name);
    // The clip's length in seconds, 0 when there is no such clip.
    float length(const std::string& name);

    void setSpeed(const std::string& name, float speed);
    void setTime(const std::string& name, float seconds);
    void setNormalizedTime(const std::string& name, float fraction);

    // One frame of playback; the scene's AnimationSystem calls it.
    void advance(float dt);

    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    AnimationState* findState(const std::string& name) const;
    // The listed clip a name plays: the entry itself, or one whose last "/" part it is.
    const std::string* libraryKey(const std::string& name) const;
    void begin(AnimationState& state);
    void advanceFade(float dt);
    void endFade();
    struct DueEvent {
        const ClipEvent* event;
        const AnimationState* state;
    };
    void fire(const std::vector<DueEvent>& due);
    void warnOnce(const std::string& message);

    std::vector<std::unique_ptr<AnimationState>> states_;
    PoseMixer mixer_;
    AnimationState* fadeTarget_ = nullptr;
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    std::vector<std::string> warned_;
};

} // namespace creak
