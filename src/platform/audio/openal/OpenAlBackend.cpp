/*
 * Plays voices through OpenAL sources, on the default device or on a loopback device whose mix is
 * fetched with render(). start() takes a source from a pool, attaches the clip's shared buffer and
 * hands out a voice number; later calls look the source up by that number, and stop() returns it
 * to the pool. Impl owns the device, context, sources and buffers. The listener's pose is kept as
 * well, because apply() needs it for distance, spread and mirroring, so setListener() belongs
 * before the frame's updates.
 */
#include "platform/audio/openal/OpenAlBackend.h"

#include "platform/core/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <vector>

namespace creak {

namespace {

// Our world is left-handed (x right, y up, z forward); OpenAL's is right-handed with
// -z forward, so z changes sign on the way in.
glm::vec3 toAl(const glm::vec3& v) {
    return {v.x, v.y, -v.z};
}

// Spread widens a point source up to 180 degrees, where it is heard all around;
// beyond that it narrows again with left and right swapped, so 360 is the point source
// mirrored (what the game's mirrored picture needs). OpenAL widens a source over the
// angle 2·asin(radius / distance).
float radiusForSpread(float spreadDegrees, float distance) {
    // Past 180 the width shrinks again: 270 is as wide as 90, and the swap of sides is done in
    // apply().
    const float width = spreadDegrees > 180 ? 360 - spreadDegrees : spreadDegrees;
    if (width <= 0) return 0;
    if (width >= 180) return distance;
    // The formula solved for the radius: a width of 60 degrees at distance 10 gives 10 · sin(30°)
    // = 5.
    return distance * std::sin(glm::radians(width) / 2);
}

} // namespace

struct OpenAlBackend::Impl {
    struct Buffer {
        std::shared_ptr<const AudioClip> clip; // keeps the key's address unique
        ALuint id = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    std::vector<ALuint> freeSources;
    std::map<Voice, ALuint> voices;
    std::map<const AudioClip*, Buffer> buffers;
    glm::vec3 listenerPosition{0};
    glm::vec3 listenerRight{1, 0, 0};
    Voice next = 1;
    bool warnedFull = false;

    ~Impl() {
        // The order matters: OpenAL refuses to delete a buffer still attached to a source, so
        // sources are stopped, detached and deleted first. The AL calls need the context current,
        // so it is released after them, and the device closes last. A partly built Impl from a
        // failed open passes through here too.
        if (context) {
            for (auto& [voice, source] : voices)
                freeSources.push_back(source);
            for (ALuint s : freeSources) {
                alSourceStop(s);
                alSourcei(s, AL_BUFFER, 0);
                alDeleteSources(1, &s);
            }
            for (auto& [clip, buffer] : buffers)
                alDeleteBuffers(1, &buffer.id);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    bool makeContext(const ALCint* attributes, std::string& error) {
        context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) {
            error = "no OpenAL context could be made";
            return false;
        }
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        return true;
    }

    ALuint buffer(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        // Each clip is uploaded once and its buffer kept until ~Impl, so all voices of a clip
        // share it.
        if (it != buffers.end()) return it->second.id;
        ALuint id = 0;
        alGenBuffers(1, &id);
        alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     clip->samples().data(),
                     static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t)),
                     clip->sampleRate());
        buffers[clip.get()] = Buffer{clip, id};
        return id;
    }

    ALuint takeSource() {
        if (!freeSources.empty()) {
            const ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        // Clears any older error, which the check below would otherwise blame on alGenSources.
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() == AL_NO_ERROR) return s;
        if (!warnedFull) log::warn("every OpenAL source is in use; further sounds are skipped");
        warnedFull = true;
        return 0;
    }

    void apply(ALuint s, const VoiceParams& p) const {
        const float blend = p.spatialBlend;
        const float distance = glm::distance(p.position, listenerPosition);
        alSourcef(s, AL_PITCH, std::max(p.pitch, 0.0f));
        alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
        alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
        // A flat source sits on the listener, with distance falloff and spatializing off, so only
        // its gain counts. Since sources are reused and the blend can change while playing, this
        // branch and the 3D path below set the same properties, leaving nothing behind from the
        // other.
        if (blend <= 0) {
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0, 0, 0);
            alSourcei(s, AL_SOURCE_SPATIALIZE_SOFT, AL_FALSE);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0);
            alSourcef(s, AL_GAIN, p.gain);
            alSourcef(s, AL_SOURCE_RADIUS, 0);
            return;
        }
        // Taking away twice the part along the listener's right reflects the point: with an
        // unrotated listener at the origin, (3, 0, 4) becomes (-3, 0, 4). The distance stays the
        // same, so the value measured above still holds.
        glm::vec3 world = p.position;
        if (p.spread > 180) // mirrored across the listener's median plane
            world -= 2 * glm::dot(world - listenerPosition, listenerRight) * listenerRight;
        const glm::vec3 at = toAl(world);
        alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(s, AL_POSITION, at.x, at.y, at.z);
        // OpenAL Soft by default spatializes only mono buffers; this makes stereo clips follow the
        // position too.
        alSourcei(s, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
        alSourcef(s, AL_SOURCE_RADIUS, radiusForSpread(p.spread, distance));
        if (blend >= 1) {
            alSourcef(s, AL_ROLLOFF_FACTOR, 1);
            alSourcef(s, AL_GAIN, p.gain);
        } else {
            // Part flat, part attenuated: OpenAL has no such mode, so the distance
            // falloff is blended into the gain here.
            alSourcef(s, AL_ROLLOFF_FACTOR, 0);
            const float att = distanceAttenuation(distance, p.minDistance, p.maxDistance);
            // With blend 0.5 and an attenuation of 0.2 the gain is scaled by 0.5 + 0.1 = 0.6.
            // Rolloff is 0 here, or the distance would count twice.
            alSourcef(s, AL_GAIN, p.gain * ((1 - blend) + blend * att));
        }
    }

    ALuint source(Voice v) const {
        auto it = voices.find(v);
        return it == voices.end() ? 0 : it->second;
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::openDevice(std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        error = "OpenAL found no output device";
        return nullptr;
    }
    // On failure the Impl goes out of scope and its destructor closes the device.
    if (!impl->makeContext(nullptr, error)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::openLoopback(int sampleRate, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->loopback = true;
    impl->device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!impl->device) {
        error = "OpenAL has no loopback device";
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!alcIsRenderFormatSupportedSOFT(impl->device, sampleRate, ALC_STEREO_SOFT,
                                        ALC_FLOAT_SOFT)) {
        error = "the OpenAL loopback device cannot render stereo float samples";
        return nullptr;
    }
    if (!impl->makeContext(attributes, error)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

void OpenAlBackend::render(std::span<float> stereoFrames) {
    if (!impl_->loopback) return;
    // The span counts floats and OpenAL counts frames: 512 floats are 256 stereo frames.
    alcRenderSamplesSOFT(impl_->device, stereoFrames.data(),
                         static_cast<ALCsizei>(stereoFrames.size() / 2));
}

AudioBackend::Voice OpenAlBackend::start(const std::shared_ptr<const AudioClip>& clip,
                                         double offset, const VoiceParams& params) {
    const ALuint s = impl_->takeSource();
    // Without a free source the caller gets 0, and AudioSource goes on counting the playback
    // silently.
    if (!s) return 0;
    // The buffer comes first because an offset can only be set on a source that has one. Playing
    // comes last, so the first samples mixed already have the right gain, place and offset.
    alSourcei(s, AL_BUFFER, static_cast<ALint>(impl_->buffer(clip)));
    impl_->apply(s, params);
    alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(s);
    // Numbers are counted up, not taken from the source's id, so an old voice number cannot reach
    // the sound that now uses the same source.
    const Voice v = impl_->next++;
    impl_->voices[v] = s;
    return v;
}

void OpenAlBackend::update(Voice voice, const VoiceParams& params) {
    if (const ALuint s = impl_->source(voice)) impl_->apply(s, params);
}

void OpenAlBackend::setPaused(Voice voice, bool paused) {
    const ALuint s = impl_->source(voice);
    if (!s) return;
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    // A clip that already ran out stays stopped rather than starting over.
    if (paused && state == AL_PLAYING) alSourcePause(s);
    if (!paused && state == AL_PAUSED) alSourcePlay(s);
}

void OpenAlBackend::seek(Voice voice, double offset) {
    if (const ALuint s = impl_->source(voice))
        alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
}

void OpenAlBackend::stop(Voice voice) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return;
    alSourceStop(it->second);
    alSourcei(it->second, AL_BUFFER, 0);
    // Kept for takeSource() instead of being deleted; once the number leaves the map, later calls
    // with it do nothing.
    impl_->freeSources.push_back(it->second);
    impl_->voices.erase(it);
}

void OpenAlBackend::setListener(const ListenerParams& listener) {
    // These two stay in world coordinates, unlike the values sent below, because apply() measures
    // and mirrors before it converts with toAl().
    impl_->listenerPosition = listener.position;
    impl_->listenerRight = listener.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 p = toAl(listener.position);
    const glm::vec3 at = toAl(listener.rotation * glm::vec3(0, 0, 1));
    const glm::vec3 up = toAl(listener.rotation * glm::vec3(0, 1, 0));
    // OpenAL expects forward and then up in one array. An unrotated listener gives (0, 0, -1) and
    // (0, 1, 0), OpenAL's own default.
    const ALfloat orientation[] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, listener.gain);
}

} // namespace creak
