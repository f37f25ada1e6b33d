#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <span>
#include <string>

namespace creak {

// Sound through OpenAL Soft: the default output device, or a loopback device that
// renders into memory only when asked (for checking what would be heard). OpenAL's
// current context belongs to the whole process, so keep one of these alive at a time.
class OpenAlBackend : public AudioBackend {
  public:
    // Null with `error` set when no device or context can be made.
    static std::unique_ptr<OpenAlBackend> openDevice(std::string& error);
    // Stereo, 32-bit float samples at `sampleRate`, no HRTF.
    static std::unique_ptr<OpenAlBackend> openLoopback(int sampleRate, std::string& error);
    ~OpenAlBackend() override;

    // Loopback only: renders the next interleaved left/right frames.
    void render(std::span<float> stereoFrames);

    std::string_view name() const override { return "OpenAL Soft"; }
    Voice start(const std::shared_ptr<const AudioClip>& clip, double offset,
                const VoiceParams& params) override;
    void update(Voice voice, const VoiceParams& params) override;
    void setPaused(Voice voice, bool paused) override;
    void seek(Voice voice, double offset) override;
    void stop(Voice voice) override;
    void setListener(const ListenerParams& listener) override;

    struct Impl;

  private:
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace creak
