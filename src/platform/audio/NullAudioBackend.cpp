/*
 * Simulates the passing of playback without any sound. Each voice counts the seconds of clip it
 * has consumed, and Catch adds the time since its last update. SetPaused and SetPitch call Catch
 * before changing anything, so the time already gone counts under the old setting. IsActive
 * compares the count with the clip's length, and DoPlay prunes finished voices before adding one.
 */
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace Engine {

NullAudioBackend::NullAudioBackend(ClockFn clock)
    : clock_(clock ? std::move(clock) : ClockFn([] { return Time::unscaledTime(); })) {}

void NullAudioBackend::Catch(Voice& v) const {
    const double now = clock_();
    // A new world resets frame time; never let a clock going backwards rewind a voice.
    const double dt = std::max(0.0, now - v.lastUpdate);
    // Half a second at pitch 2 consumes one second of clip, so a 2-second clip ends after 1
    // second.
    if (!v.paused) v.played += dt * v.pitch;
    // Moves on during a pause too; otherwise the paused time would be added in one go on resuming.
    v.lastUpdate = now;
}

void NullAudioBackend::Prune() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Catch(it->second);
        if (!it->second.loop && it->second.played >= it->second.length) it = voices_.erase(it);
        else ++it;
    }
}

VoiceId NullAudioBackend::DoPlay(const AudioClipPtr& clip, const VoiceDesc& desc) {
    Prune();
    const double now = clock_();
    const VoiceId id = next_++;
    voices_[id] = Voice{clip->length(), desc.volume, desc.pitch, desc.loop, false, 0, now};
    plays_.push_back({clip->name(), desc.volume, desc.pitch, desc.loop, now});
    if (plays_.size() > kRecordLimit) plays_.pop_front();
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        Catch(it->second);
        it->second.paused = paused;
    }
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = ClampVolume(volume);
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        Catch(it->second);
        it->second.pitch = ClampPitch(pitch);
    }
}

bool NullAudioBackend::IsActive(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    Catch(it->second);
    return it->second.loop || it->second.played < it->second.length;
}

void NullAudioBackend::StopAll() { voices_.clear(); }

std::size_t NullAudioBackend::ActiveVoiceCount() const {
    std::size_t n = 0;
    // IsActive updates voices but never erases them, so calling it inside this loop leaves the
    // iteration valid.
    for (const auto& [id, v] : voices_) n += IsActive(id) ? 1 : 0;
    return n;
}

float NullAudioBackend::VoiceVolume(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() || !IsActive(voice) ? -1.f : it->second.volume;
}

bool NullAudioBackend::VoicePaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}

}  // namespace Engine
