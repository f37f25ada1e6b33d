#pragma once

#include "platform/audio/AudioBackend.h"

#include <map>

namespace creak {

// No device: keeps what each voice was told, so the game runs headless with the same
// timing and tests can see what would be heard.
class NullAudioBackend : public AudioBackend {
  public:
    struct VoiceState {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double offset = 0; // where it was last started or moved to
        bool paused = false;
    };

    std::string_view name() const override { return "null"; }
    Voice start(const std::shared_ptr<const AudioClip>& clip, double offset,
                const VoiceParams& params) override;
    void update(Voice voice, const VoiceParams& params) override;
    void setPaused(Voice voice, bool paused) override;
    void seek(Voice voice, double offset) override;
    void stop(Voice voice) override;
    void setListener(const ListenerParams& listener) override { listener_ = listener; }

    const std::map<Voice, VoiceState>& voices() const { return voices_; }
    const ListenerParams& listener() const { return listener_; }

  private:
    std::map<Voice, VoiceState> voices_;
    ListenerParams listener_;
    Voice next_ = 1;
};

} // namespace creak
