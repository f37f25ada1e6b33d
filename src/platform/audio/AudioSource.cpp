/*
 * Tracks the play position of a source's clip and one-shots by its own clock arithmetic instead of
 * asking the backend, so looping, ending and time() work even without a voice. begin() starts a
 * voice and stamps the clock; each tick() then runs advance(), which adds the elapsed time,
 * matches the voice's pause state and either sends fresh parameters or reports the end, upon which
 * the voice is released. A voice of 0 marks a playback that runs on silently.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"

#include <algorithm>
#include <cmath>

namespace creak {

AudioService& AudioSource::audio() const {
    return scene().service<AudioService>();
}

void AudioSource::onEnable() {
    audio().add(*this);
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
    stop();
    if (auto* service = scene().findService<AudioService>()) service->remove(*this);
}

bool AudioSource::playable() const {
    if (isActiveAndEnabled()) return true;
    log::warn("the audio source on \"" + object().name() + "\" is disabled and cannot play");
    return false;
}

void AudioSource::play() {
    if (!playable() || clip.empty()) return;
    auto loaded = audio().clipCache().get(clip);
    // Leaving before release() keeps the current playback going when the new clip cannot be
    // loaded.
    if (!loaded) return;
    // Must be read before playing_ is set below. A paused source still counts as playing, so
    // play() restarts it from 0 instead of resuming it.
    const double offset = playing_ ? 0 : main_.position;
    release(main_);
    main_.clip = std::move(loaded);
    main_.volumeScale = 1;
    playing_ = true;
    paused_ = false;
    audio().add(*this); // a source woken later, in a batch being loaded, plays already
    // A position at the end falls back to 0: setTime(5) on a 5-second clip stores 5, which is not
    // below the length.
    begin(main_, offset < main_.clip->length() ? offset : 0, loop);
}

void AudioSource::stop() {
    release(main_);
    main_.position = 0;
    playing_ = false;
    paused_ = false;
    for (Playback& p : oneShots_)
        release(p);
    oneShots_.clear();
}

void AudioSource::pause() {
    setPaused(true);
}

void AudioSource::unPause() {
    setPaused(false);
}

void AudioSource::setPaused(bool paused) {
    // Count the time up to now under the old state, so the change is exact.
    const std::vector<Playback*> all = playbacks();
    for (Playback* p : all)
        catchUp(*p);
    paused_ = paused;
    for (Playback* p : all)
        holdVoice(*p);
}

// The pause state is left alone, so a one-shot started on a paused source begins held and waits
// until the pause is lifted.
void AudioSource::playOneShot(const std::string& oneShot, float volumeScale) {
    if (!playable() || oneShot.empty()) return;
    auto loaded = audio().clipCache().get(oneShot);
    if (!loaded) return;
    audio().add(*this);
    Playback& p = oneShots_.emplace_back();
    p.clip = std::move(loaded);
    p.volumeScale = volumeScale;
    begin(p, 0, false);
}

void AudioSource::setTime(float seconds) {
    // While playing, the loaded clip sets the limit, since the name in `clip` may have changed
    // since play().
    const auto& current = playing_ ? main_.clip : audio().clipCache().get(clip);
    const double length = current ? current->length() : 0;
    main_.position = std::clamp(static_cast<double>(seconds), 0.0, length);
    if (!playing_) return;
    // Without the new stamp the next catchUp() would add time from before the jump.
    main_.synced = audio().now();
    if (main_.voice) audio().output().seek(main_.voice, main_.position);
}

float AudioSource::clipLength() const {
    if (clip.empty()) return 0;
    const auto loaded = audio().clipCache().get(clip);
    return loaded ? static_cast<float>(loaded->length()) : 0;
}

bool AudioSource::held() const {
    return paused_ || (audio().listenerPaused() && !ignoreListenerPause);
}

VoiceParams AudioSource::voiceParams(float volumeScale, bool looping) const {
    VoiceParams v;
    // The master gain is not included: it reaches the backend as the listener gain and would
    // otherwise count twice.
    v.gain =
        mute ? 0 : std::max(0.0f, volume * volumeScale) * audio().mixerOf().groupGain(outputGroup);
    v.pitch = std::max(0.0f, pitch);
    v.loop = looping;
    v.spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
    v.spread = std::clamp(spread, 0.0f, 360.0f);
    v.minDistance = minDistance;
    v.maxDistance = maxDistance;
    v.position = transform().position();
    return v;
}

void AudioSource::begin(Playback& p, double offset, bool looping) {
    AudioBackend& out = audio().output();
    p.position = offset;
    p.synced = audio().now();
    p.voice = out.start(p.clip, offset, voiceParams(p.volumeScale, looping));
    // A new voice runs at once in the backend, so one begun during a pause is paused here; the
    // recorded state lets holdVoice() notice the later resume.
    p.held = held();
    if (p.voice && p.held) out.setPaused(p.voice, true);
}

// The pointers reach into oneShots_ and hold only until a one-shot is added or removed.
std::vector<AudioSource::Playback*> AudioSource::playbacks() {
    std::vector<Playback*> all;
    if (playing_) all.push_back(&main_);
    for (Playback& p : oneShots_)
        all.push_back(&p);
    return all;
}

void AudioSource::catchUp(Playback& p) {
    const double now = audio().now();
    const bool frameHeld = audio().frameHeld() && !ignoreListenerPause;
    // Half a second at pitch 2 adds 1 second. Held time is dropped, not saved up, because `synced`
    // moves on either way.
    if (!paused_ && !frameHeld) p.position += (now - p.synced) * std::max(0.0f, pitch);
    p.synced = now;
}

void AudioSource::holdVoice(Playback& p) {
    const bool hold = held();
    if (p.voice && p.held != hold) audio().output().setPaused(p.voice, hold);
    p.held = hold;
}

bool AudioSource::advance(Playback& p, bool looping) {
    catchUp(p);
    holdVoice(p);
    // Within half a sample of the end the clip has been heard whole.
    const double length = p.clip->length();
    // At 44100 Hz the margin is about 0.011 ms, enough to absorb the rounding of summed frame
    // times that could otherwise keep a finished clip for another frame.
    if (p.position >= length - 0.5 / p.clip->sampleRate()) {
        // A looping clip without length ends too, since fmod by 0 would turn the position into
        // NaN.
        if (!looping || length <= 0) return false;
        // One long frame can pass several loops: 7.5 seconds in a 2-second clip become 1.5.
        p.position = std::fmod(p.position, length);
    }
    if (p.voice) audio().output().update(p.voice, voiceParams(p.volumeScale, looping));
    return true;
}

void AudioSource::release(Playback& p) {
    if (p.voice) audio().output().stop(p.voice);
    p.voice = 0;
}

void AudioSource::tick() {
    if (playing_ && !advance(main_, loop)) {
        release(main_);
        main_.position = 0;
        playing_ = false;
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        if (advance(*it, false)) {
            ++it;
        } else {
            release(*it);
            it = oneShots_.erase(it);
        }
    }
}

Object* playClipAtPoint(Scene& scene, const std::string& clip, const glm::vec3& position,
                        float volume) {
    if (!AudioService::clips(scene.engine()).get(clip)) return nullptr;
    Object& o = scene.create("One shot audio");
    o.transform().setPosition(position);
    auto* source = o.add<AudioSource>();
    // The clip is started explicitly below, so an enable that comes later must not start it over.
    source->playOnAwake = false;
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = 1;
    source->removeWhenDone_ = true;
    source->play();
    return &o;
}

static const auto reflectAudioSource =
    Type<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("spread", &AudioSource::spread)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("outputGroup", &AudioSource::outputGroup)
        .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .property("time", &AudioSource::time, &AudioSource::setTime)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause)
        .op("unPause", &AudioSource::unPause)
        .op("playOneShot",
            static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::playOneShot));

} // namespace creak
