/*
 * Records each started voice in a map and edits that record on later calls. No time passes here:
 * an offset changes through start() and seek() alone. Voice numbers count up from 1, which leaves
 * 0 to mean no voice, and calls for an unknown or stopped voice do nothing.
 */
#include "platform/audio/null/NullAudioBackend.h"

namespace creak {

AudioBackend::Voice NullAudioBackend::start(const std::shared_ptr<const AudioClip>& clip,
                                            double offset, const VoiceParams& params) {
    const Voice v = next_++;
    voices_[v] = VoiceState{clip, params, offset, false};
    return v;
}

void NullAudioBackend::update(Voice voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void NullAudioBackend::setPaused(Voice voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::seek(Voice voice, double offset) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.offset = offset;
}

void NullAudioBackend::stop(Voice voice) {
    voices_.erase(voice);
}

} // namespace creak
