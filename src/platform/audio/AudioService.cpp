/*
 * Runs a scene's audio once per frame: the listener's pose and the master gain go to the backend
 * first, then each registered source is ticked and updates its own voices against that listener.
 * Backend, mixer and clip cache belong to the engine and are made on first request, so the
 * services of several scenes share them. Sources and listeners are held as non-owning pointers, so
 * each has to be removed before it dies.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace creak {

namespace {

// A second add of the same item does nothing, which lets both AudioSource::onEnable and play()
// register a source in either order.
template <class T> void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T> void erase(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

std::shared_ptr<AudioBackend> chooseBackend(const Engine& engine) {
    if (engine.config().headless) return std::make_shared<NullAudioBackend>();
    std::string error;
    if (auto device = OpenAlBackend::openDevice(error)) return device;
    log::warn("no audio device could be opened (" + error + "); the game runs without sound");
    return std::make_shared<NullAudioBackend>();
}

} // namespace

AudioService::AudioService(Scene& scene)
    : scene_(scene), backend_(&backend(scene.engine())), mixer_(&mixer(scene.engine())),
      clips_(&clips(scene.engine())) {}

AudioService::~AudioService() = default;

AudioBackend& AudioService::backend(Engine& engine) {
    if (auto* b = engine.backend<AudioBackend>()) return *b;
    return engine.setBackend<AudioBackend>(chooseBackend(engine));
}

AudioMixer& AudioService::mixer(Engine& engine) {
    if (auto* m = engine.backend<AudioMixer>()) return *m;
    return engine.setBackend(std::make_shared<AudioMixer>());
}

AudioClipCache& AudioService::clips(Engine& engine) {
    if (auto* c = engine.backend<AudioClipCache>()) return *c;
    return engine.setBackend(std::make_shared<AudioClipCache>(findAssetsFolder()));
}

double AudioService::now() const {
    return scene_.engine().time().unscaledTime;
}

bool AudioService::listenerPaused() const {
    return scene_.engine().time().timeScale == 0;
}

// Looks at the frame's deltas, not at the current timeScale: when a script sets the scale to 0
// during a frame, listenerPaused() turns true at once while that frame's time still counts.
bool AudioService::frameHeld() const {
    const Time& t = scene_.engine().time();
    return t.unscaledDeltaTime > 0 && t.deltaTime == 0;
}

void AudioService::add(AudioSource& source) {
    addOnce(sources_, source);
}
void AudioService::remove(AudioSource& source) {
    erase(sources_, source);
}
void AudioService::add(AudioListener& listener) {
    addOnce(listeners_, listener);
}
void AudioService::remove(AudioListener& listener) {
    erase(listeners_, listener);
}

void AudioService::afterUpdate() {
    ListenerParams listener;
    // The listener registered first is the one used; with none, the default pose of ListenerParams
    // stays.
    if (!listeners_.empty()) {
        const Transform& t = listeners_.front()->transform();
        listener.position = t.position();
        listener.rotation = t.rotation();
    }
    listener.gain = mixer_->masterGain();
    backend_->setListener(listener);
    for (AudioSource* source : sources_) {
        source->tick();
        // Asked after tick(), which may just have ended the last playback, so the object goes in
        // the same frame.
        if (source->removeWhenDone_ && source->finished() && !source->object().isDestroyPending())
            scene_.destroy(source->object());
    }
}

} // namespace creak
