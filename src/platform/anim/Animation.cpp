/*
 * Plays clips by name and turns those playing into one pose per frame. Each clip asked for gets a
 * playback state on first use, kept in states_ from then on; play, crossFade and stop only change
 * these states, and advance does the per-frame work. There the fade sets the weights, the states
 * move and are sampled into the mixer, the mixed pose is applied, ended clips are stopped, and
 * only then do the passed events call operations. At most one fade runs at a time, held by
 * fadeTarget_.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace creak {

namespace {
// In seconds. Summed frame times can land just under the duration; this close to it the fade
// counts as complete instead of needing another frame.
constexpr float kFadeTolerance = 1e-5f;

// "Skalbagge/idle" is played as "idle": figures may each have a clip of one name.
std::string_view localName(std::string_view key) {
    const auto slash = key.rfind('/');
    return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

// "Skalbagge/idle" answers to its full name and to "idle", but a plain key "idle" does not answer
// to "Skalbagge/idle".
bool names(std::string_view key, std::string_view name) {
    return key == name || localName(key) == name;
}
} // namespace

void Animation::onEnable() {
    scene().service<AnimationSystem>().add(*this);
}

// Playback states are left alone, so a clip that was playing goes on from the same time once the
// component is enabled again.
void Animation::onDisable() {
    if (AnimationSystem* system = scene().findService<AnimationSystem>()) system->remove(*this);
}

void Animation::start() {
    // Game code may have chosen a clip in its own start already.
    if (playAutomatically && !clip.empty() && !isPlaying()) play(clip);
}

// The default clip is tried before the list, and in the list the first match wins. The result
// points into clip or clips, so it is good only until those change.
const std::string* Animation::libraryKey(const std::string& name) const {
    if (!clip.empty() && names(clip, name)) return &clip;
    auto it = std::find_if(clips.begin(), clips.end(),
                           [&](const std::string& key) { return names(key, name); });
    return it == clips.end() ? nullptr : &*it;
}

AnimationState* Animation::findState(const std::string& name) const {
    for (const auto& s : states_)
        if (names(s->name(), name)) return s.get();
    return nullptr;
}

// Finds the state or makes it. States are held by unique_ptr and never removed, so returned
// pointers and fadeTarget_ stay valid while states_ grows.
AnimationState* Animation::state(const std::string& name) {
    if (AnimationState* s = findState(name)) return s;
    const std::string* key = libraryKey(name);
    if (!key) {
        warnOnce("Animation on \"" + object().name() + "\" has no clip \"" + name + "\"");
        return nullptr;
    }
    auto found = scene().service<AnimationSystem>().findClip(*key);
    if (!found) {
        warnOnce("there is no clip \"" + name + "\" for the Animation on \"" + object().name() +
                 "\"");
        return nullptr;
    }
    states_.push_back(std::make_unique<AnimationState>(std::move(found)));
    return states_.back().get();
}

// Asking for a length may create the clip's state, but does not start it.
float Animation::length(const std::string& name) {
    const AnimationState* s = state(name);
    return s ? s->length() : 0;
}

// Rewinds the state and binds its curves afresh. The weight is left to the caller, since play
// wants 1 and crossFade wants 0.
void Animation::begin(AnimationState& s) {
    s.start();
    s.bindings_.clear();
    for (const Curve& curve : s.clip().curves) {
        std::string problem;
        // An entry is added even when binding reports a problem: advance pairs curve i with
        // bindings_[i], and a gap would shift every later curve.
        s.bindings_.push_back(mixer_.bind(object(), curve.target, curve.channels, problem));
        if (!problem.empty())
            warnOnce("clip \"" + s.name() + "\" on \"" + object().name() + "\": " + problem);
    }
}

bool Animation::play(const std::string& name) {
    AnimationState* target = state(name);
    // Checked before anything is halted, so an unknown name leaves the present playback untouched.
    if (!target) return false;
    for (const auto& s : states_)
        if (s.get() != target) s->halt();
    // A fade left running would overwrite the full weight set below on the next advance.
    endFade();
    // Game code keeps asking for the clip it wants (a door an enemy rattles every step):
    // a clip already playing goes on rather than freezing at its first frame.
    if (!target->isPlaying()) begin(*target);
    target->weight_ = 1;
    return true;
}

bool Animation::play() {
    return play(clip);
}

bool Animation::crossFade(const std::string& name, float duration) {
    AnimationState* target = state(name);
    if (!target) return false;
    // Game code asks for the same fade every frame; it runs on to its end.
    if (target == fadeTarget_) return true;
    // A clip playing at weight 0 adds nothing to fade from, so it does not count.
    const bool othersPlaying = std::any_of(states_.begin(), states_.end(), [&](const auto& s) {
        return s.get() != target && s->isPlaying() && s->weight() > 0;
    });
    if (!othersPlaying || duration <= 0) return play(name);
    // A clip still playing, perhaps one fading out, keeps its time and weight and rises again from
    // there.
    if (!target->isPlaying()) {
        begin(*target);
        target->weight_ = 0;
    }
    // Fading from the present weights lets a new fade interrupt an old one without a jump in the
    // pose.
    for (const auto& s : states_)
        s->fadeFrom_ = s->weight_;
    fadeTarget_ = target;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    return true;
}

void Animation::advanceFade(float dt) {
    if (!fadeTarget_) return;
    fadeElapsed_ += dt;
    const float s = fadeElapsed_ >= fadeDuration_ - kFadeTolerance
                        ? 1.f
                        : std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f);
    // With the target at 0.25 and another clip at 0.75, halfway through (s = 0.5) they stand at
    // 0.625 and 0.375, still summing to 1.
    for (const auto& state : states_) {
        if (state.get() == fadeTarget_)
            state->weight_ = state->fadeFrom_ + (1 - state->fadeFrom_) * s;
        else if (state->isPlaying())
            state->weight_ = state->fadeFrom_ * (1 - s);
    }
    if (s < 1) return;
    for (const auto& state : states_)
        if (state.get() != fadeTarget_) state->halt();
    endFade();
}

void Animation::endFade() {
    fadeTarget_ = nullptr;
}

// Looks only among existing states, so stopping a clip that was never used neither creates one nor
// warns.
void Animation::stop(const std::string& name) {
    if (AnimationState* s = findState(name)) {
        // Otherwise crossFade would take a new request for this clip as a fade already under way
        // and never restart it.
        if (s == fadeTarget_) endFade();
        s->halt();
    }
}

void Animation::stop() {
    endFade();
    for (const auto& s : states_)
        s->halt();
}

bool Animation::isPlaying(const std::string& name) const {
    const AnimationState* s = findState(name);
    return s && s->isPlaying();
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const auto& s) { return s->isPlaying(); });
}

// Creates the state if needed, so a speed can be set before the first play; starting and stopping
// do not reset it.
void Animation::setSpeed(const std::string& name, float speed) {
    if (AnimationState* s = state(name)) s->speed = speed;
}

// Starting a stopped clip rewinds it to 0, so a time meant to last must be set after play.
void Animation::setTime(const std::string& name, float seconds) {
    if (AnimationState* s = state(name)) s->setTime(seconds);
}

void Animation::setNormalizedTime(const std::string& name, float fraction) {
    if (AnimationState* s = state(name)) s->setNormalizedTime(fraction);
}

void Animation::advance(float dt) {
    // First, so that the poses below are mixed with this frame's weights.
    advanceFade(dt);
    std::vector<DueEvent> due;
    std::vector<const ClipEvent*> passed;
    std::vector<AnimationState*> ended;
    float values[4];
    mixer_.begin();
    for (const auto& s : states_) {
        if (!s->isPlaying()) continue;
        passed.clear();
        // Only noted here: halting now would zero the time and weight before the last pose is
        // sampled.
        if (!s->advance(dt, passed)) ended.push_back(s.get());
        for (const ClipEvent* e : passed)
            due.push_back({e, s.get()});
        const float t = s->sampleTime();
        const auto& curves = s->clip().curves;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const PoseMixer::Binding& b = s->bindings_[i];
            // A negative target marks a curve with nothing to drive.
            if (b.target < 0) continue;
            curves[i].sample(t, values, b.stepped);
            mixer_.add(b.target, values, s->weight());
        }
    }
    mixer_.apply();
    // Stopped before the events fire, so an operation called at the clip's end can play the same
    // clip again and have it start over.
    for (AnimationState* s : ended)
        stop(s->name());
    // Last, because operations may play or stop clips, which would change states_ during the loop
    // above.
    fire(due);
}

void Animation::fire(const std::vector<DueEvent>& due) {
    for (const DueEvent& d : due) {
        const ClipEvent& e = *d.event;
        // Receivers are gathered before any call, since an operation may change the object's
        // components; the Ref is checked again just before its own call.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : object().components())
            if (reflect::findOperation(reflect::typeOf(*c), e.operation))
                receivers.emplace_back(c.get());
        if (receivers.empty()) {
            warnOnce("no component of \"" + object().name() + "\" has the operation \"" +
                     e.operation + "\" that clip \"" + d.state->name() + "\" calls");
            continue;
        }
        // An event without an argument calls the operation with an empty list, not with one empty
        // value.
        const ValueList args =
            e.argument.kind() == ValueKind::None ? ValueList{} : ValueList{e.argument};
        for (const Ref<Component>& r : receivers)
            if (Component* c = r.get()) reflect::callOperation(*c, e.operation, args);
    }
}

// Messages are compared whole and remembered per component, so a request repeated every frame logs
// once.
void Animation::warnOnce(const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
    warned_.push_back(message);
    log::warn(message);
}

namespace {
using ByName = bool (Animation::*)(const std::string&);
using All = bool (Animation::*)();
using StopByName = void (Animation::*)(const std::string&);
using StopAll = void (Animation::*)();
} // namespace

// Operations are found by name alone, so each overload of play and stop is registered under its
// own name, with a cast to select it.
static const auto reflectAnimation = Type<Animation>("Animation")
                                         .field("clips", &Animation::clips)
                                         .field("clip", &Animation::clip)
                                         .field("playAutomatically", &Animation::playAutomatically)
                                         .op("play", static_cast<ByName>(&Animation::play))
                                         .op("playDefault", static_cast<All>(&Animation::play))
                                         .op("crossFade", &Animation::crossFade)
                                         .op("stop", static_cast<StopByName>(&Animation::stop))
                                         .op("stopAll", static_cast<StopAll>(&Animation::stop))
                                         .op("setSpeed", &Animation::setSpeed)
                                         .op("setTime", &Animation::setTime)
                                         .op("setNormalizedTime", &Animation::setNormalizedTime);

} // namespace creak
