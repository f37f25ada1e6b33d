#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/PoseMixer.h"

#include <memory>
#include <string>
#include <vector>

namespace creak {

// The playback of one clip on one Animation: its time, speed, weight and wrap mode.
// Setting the time jumps the pose there on the next advance without raising the
// events in between.
class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const AnimationClip> clip)
        : wrapMode(clip->wrapMode), clip_(std::move(clip)) {}

    const std::string& name() const { return clip_->name; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }

    bool isPlaying() const { return playing_; }
    float weight() const { return weight_; }

    // Seconds into the clip; a looping clip reads within one pass.
    float time() const { return time_; }
    void setTime(float seconds);
    // The time as a fraction of the length.
    float normalizedTime() const { return length() > 0 ? time_ / length() : 0; }
    void setNormalizedTime(float t) { setTime(t * length()); }

    // Playback rate: 0 holds the pose, negative plays backwards.
    float speed = 1;
    // Starts as the clip's own and may be changed per state.
    WrapMode wrapMode;

  private:
    friend class Animation;

    // Moves the time by dt * speed, collecting the events passed. Returns false when a
    // once clip reached its end: the pose there is still sampled, then it stops.
    bool advance(float dt, std::vector<const ClipEvent*>& due);
    // The events from `from` to `to` in playing order, `from` included and `to` only when
    // the pass ends there, so that chained calls raise each event once.
    void collect(double from, double to, bool closeAtEnd, std::vector<const ClipEvent*>& due) const;
    bool advanceLoop(double delta, std::vector<const ClipEvent*>& due);
    bool advanceToEnd(double delta, std::vector<const ClipEvent*>& due);
    void start();
    void halt();
    float sampleTime() const;

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<PoseMixer::Binding> bindings_; // one per curve, made when the clip starts
    bool playing_ = false;
    bool endReached_ = false; // a clamped clip raises its end events once
    float time_ = 0;
    float weight_ = 0;
    float fadeFrom_ = 0; // the weight when the present cross-fade began
};

} // namespace creak
