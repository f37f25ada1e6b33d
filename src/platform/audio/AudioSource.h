#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace creak {

class AudioService;

// A sound emitter on an object. `clip` names a clip of the clip cache
// ("sounds/door_open.ogg" or "door_open"); it is looked up when play starts.
class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1;
    float pitch = 1; // playback speed; 0 holds, negative counts as 0
    bool loop = false;
    float spatialBlend = 0; // 0 flat, 1 fully 3D
    float spread = 0;       // degrees: 0 a point, 180 all around, 360 left and right swapped
    bool mute = false;
    bool playOnAwake = true;
    std::string outputGroup; // a group of the mixer; empty plays straight into the master
    bool ignoreListenerPause = false;
    float minDistance = 1;
    float maxDistance = 500;

    // From the start (or, when stopped, from a position set with setTime).
    void play();
    // Stops the clip and every one-shot of this source.
    void stop();
    void pause();
    void unPause();
    // Plays `oneShot` once beside the source's own clip, with the source's settings
    // and its volume scaled by `volumeScale`.
    void playOneShot(const std::string& oneShot) { playOneShot(oneShot, 1); }
    void playOneShot(const std::string& oneShot, float volumeScale);

    // The clip is playing (a paused source is not; one held by the pause menu is).
    bool isPlaying() const { return playing_ && !paused_; }
    // Play position of the clip in seconds.
    float time() const { return static_cast<float>(main_.position); }
    void setTime(float seconds);
    // Length of `clip` in seconds, 0 when it cannot be loaded.
    float clipLength() const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class AudioService;
    friend Object* playClipAtPoint(Scene&, const std::string&, const glm::vec3&, float);
    struct Playback {
        std::shared_ptr<const AudioClip> clip;
        AudioBackend::Voice voice = 0;
        double position = 0;
        double synced = 0; // clock reading up to which `position` is counted
        float volumeScale = 1;
        bool held = false; // the voice is paused in the backend
    };

    AudioService& audio() const;
    VoiceParams voiceParams(float volumeScale, bool looping) const;
    bool playable() const;
    void begin(Playback& p, double offset, bool looping);
    void setPaused(bool paused);
    std::vector<Playback*> playbacks();
    // Counts the play position up to the clock reading of this frame.
    void catchUp(Playback& p);
    // Pauses or resumes the voice to match pause() and the pause menu.
    void holdVoice(Playback& p);
    // Advances a playback to the clock; false once a clip that does not loop is over.
    bool advance(Playback& p, bool looping);
    void release(Playback& p);
    // Called by the service once per frame.
    void tick();
    bool held() const;
    bool finished() const { return !playing_ && oneShots_.empty(); }

    bool playing_ = false;
    bool paused_ = false;
    Playback main_;
    std::vector<Playback> oneShots_;
    bool removeWhenDone_ = false;
};

// A temporary object "One shot audio" at `position` that plays `clip` once, fully 3D,
// and removes itself when the clip ends. Null when the clip cannot be loaded.
Object* playClipAtPoint(Scene& scene, const std::string& clip, const glm::vec3& position,
                        float volume = 1);

} // namespace creak
