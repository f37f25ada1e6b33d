#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

namespace creak {

// What a playing sound needs from the output, in world coordinates.
struct VoiceParams {
    float gain = 1;  // source volume × output group, 0 when muted
    float pitch = 1; // never negative
    bool loop = false;
    float spatialBlend = 0; // 0 flat, 1 positioned and attenuated by distance
    float spread = 0;       // degrees: 0 a point, 180 all around, 360 the point mirrored
    float minDistance = 1;
    float maxDistance = 500;
    glm::vec3 position{0};
};

struct ListenerParams {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0}; // looks along local +Z, +X to its right
    float gain = 1;                 // the mixer's master volume
};

// The sound output of the engine, shared by every scene. It only renders: when a
// sound starts, pauses and ends is decided by AudioService on the frame clock, so
// every backend keeps the same timing.
class AudioBackend {
  public:
    using Voice = std::uint32_t; // 0 is no voice
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // Starts `clip` at `offset` seconds; 0 when no voice is free (the sound is skipped).
    virtual Voice start(const std::shared_ptr<const AudioClip>& clip, double offset,
                        const VoiceParams& params) = 0;
    virtual void update(Voice voice, const VoiceParams& params) = 0;
    virtual void setPaused(Voice voice, bool paused) = 0;
    virtual void seek(Voice voice, double offset) = 0;
    // Ends the sound and frees the voice.
    virtual void stop(Voice voice) = 0;
    virtual void setListener(const ListenerParams& listener) = 0;
};

// Inverse distance, clamped to [minDistance, maxDistance]: 1 inside minDistance.
float distanceAttenuation(float distance, float minDistance, float maxDistance);

} // namespace creak
