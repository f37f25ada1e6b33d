#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace creak {

namespace {
// Frame times summed in floats fall a hair short of a clip's length: within this of
// the end a pass counts as finished.
constexpr double kEndTolerance = 1e-5;
} // namespace

void AnimationState::setTime(float seconds) {
    const float len = length();
    time_ = wrapMode == WrapMode::Loop && len > 0 ? std::fmod(seconds, len) : seconds;
    if (time_ < 0) time_ = wrapMode == WrapMode::Loop && len > 0 ? time_ + len : 0;
    endReached_ = false;
}

void AnimationState::start() {
    playing_ = true;
    time_ = 0;
    endReached_ = false;
}

void AnimationState::halt() {
    playing_ = false;
    time_ = 0;
    weight_ = 0;
    fadeFrom_ = 0;
    endReached_ = false;
}

float AnimationState::sampleTime() const {
    return std::clamp(time_, 0.f, length());
}

bool AnimationState::advance(float dt, std::vector<const ClipEvent*>& due) {
    const double delta = static_cast<double>(dt) * speed;
    if (!playing_ || delta == 0) return true;
    if (wrapMode == WrapMode::Loop && length() > 0) return advanceLoop(delta, due);
    return advanceToEnd(delta, due);
}

bool AnimationState::advanceLoop(double delta, std::vector<const ClipEvent*>& due) {
    const double len = length();
    const bool forward = delta > 0;
    const double passStart = forward ? 0 : len;
    const double passEnd = forward ? len : 0;
    // Backwards, the start of the clip is the end of a pass: start the next one.
    double at = !forward && time_ <= 0 ? len : time_;
    double end = at + delta;
    if (forward ? end < len - kEndTolerance : end > kEndTolerance) {
        collect(at, end, false, due);
        time_ = static_cast<float>(end);
        return true;
    }
    // To the end of this pass, through any whole passes the frame steps over, then into
    // the pass where the frame ends.
    collect(at, passEnd, true, due);
    double left = std::max(0.0, forward ? end - passEnd : passEnd - end);
    const double wholePasses = std::floor(left / len);
    if (!clip_->events.empty())
        for (double k = 0; k < wholePasses; ++k)
            collect(passStart, passEnd, true, due);
    left -= wholePasses * len;
    at = forward ? left : len - left;
    collect(passStart, at, false, due);
    time_ = static_cast<float>(at);
    if (forward && time_ >= len) time_ = 0; // rounding at the very end of a pass
    return true;
}

bool AnimationState::advanceToEnd(double delta, std::vector<const ClipEvent*>& due) {
    const double len = length();
    const double end = time_ + delta;
    const double limit = delta > 0 ? len : 0;
    if (delta > 0 ? end < len - kEndTolerance : end > kEndTolerance) {
        collect(time_, end, false, due);
        time_ = static_cast<float>(end);
        return true;
    }
    if (!endReached_) collect(std::clamp<double>(time_, 0, len), limit, true, due);
    endReached_ = true;
    time_ = static_cast<float>(limit);
    return wrapMode != WrapMode::Once;
}

void AnimationState::collect(double from, double to, bool closeAtEnd,
                             std::vector<const ClipEvent*>& due) const {
    const auto& events = clip_->events;
    if (from <= to) {
        for (const ClipEvent& e : events)
            if (e.time >= from && (e.time < to || (closeAtEnd && e.time <= to))) due.push_back(&e);
    } else {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->time <= from && (it->time > to || (closeAtEnd && it->time >= to)))
                due.push_back(&*it);
    }
}

} // namespace creak
