/*
 * Registers the listener with the scene's AudioService while it is enabled, and makes the type
 * known to reflection.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Registry.h"

namespace creak {

void AudioListener::onEnable() {
    scene().service<AudioService>().add(*this);
}

void AudioListener::onDisable() {
    // Uses findService() so that disabling does nothing when the scene has no AudioService.
    if (auto* audio = scene().findService<AudioService>()) audio->remove(*this);
}

static const auto reflectAudioListener = Type<AudioListener>("AudioListener");

} // namespace creak
