#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/SceneService.h"

#include <vector>

namespace creak {

class AudioClipCache;
class AudioListener;
class AudioMixer;
class AudioSource;
class Engine;
class Scene;

// The sounds of one scene. After every frame's updates it advances each source on the
// frame clock (real time: the time scale slows no sound), ends the ones that are
// over, removes finished "One shot audio" objects and passes positions, volumes and
// the listener to the engine's backend. While the time scale is 0 (the pause menu)
// every source is held unless it is marked ignoreListenerPause.
class AudioService : public SceneService {
  public:
    explicit AudioService(Scene& scene);
    ~AudioService() override;

    int order() const override { return 100; } // after animation moved the objects
    void afterUpdate() override;

    void add(AudioSource& source);
    void remove(AudioSource& source);
    void add(AudioListener& listener);
    void remove(AudioListener& listener);

    AudioBackend& output() const { return *backend_; }
    const AudioMixer& mixerOf() const { return *mixer_; }
    AudioClipCache& clipCache() const { return *clips_; }
    double now() const;
    // True while the time scale is 0: sources without ignoreListenerPause are held.
    bool listenerPaused() const;
    // This frame ran at time scale 0, so its time does not count for held sources.
    bool frameHeld() const;

    // Engine-wide audio, made on first use. The backend is OpenAL Soft on the default
    // device, or the null backend when headless or when no device opens (with one
    // warning); set another with engine.setBackend<AudioBackend>() before first use.
    static AudioBackend& backend(Engine& engine);
    static AudioMixer& mixer(Engine& engine);
    static AudioClipCache& clips(Engine& engine);

  private:
    Scene& scene_;
    AudioBackend* backend_;
    AudioMixer* mixer_;
    AudioClipCache* clips_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
};

} // namespace creak
