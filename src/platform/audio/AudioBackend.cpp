/*
 * Holds the process-wide current backend and the steps common to all of them. Play turns away a
 * null clip, clamps volume and pitch, passes the result to the backend's DoPlay and raises onPlay
 * only for a non-zero id. The slot behind Current is filled with a null backend at first use and
 * again whenever SetCurrent is given null.
 */
#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Engine {
namespace {
// Starts at 1, so a source's initial backendSerial_ of 0 matches no backend.
std::atomic<std::uint64_t> g_nextSerial{1};

std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> current = std::make_unique<NullAudioBackend>();
    return current;
}
}  // namespace

AudioBackend::AudioBackend() : serial_(g_nextSerial++) {}
AudioBackend::~AudioBackend() = default;

VoiceId AudioBackend::Play(const AudioClipPtr& clip, const VoiceDesc& desc) {
    if (!clip) return 0;
    VoiceDesc d = desc;
    d.volume = ClampVolume(d.volume);
    d.pitch = ClampPitch(d.pitch);
    const VoiceId id = DoPlay(clip, d);
    if (id != 0) onPlay(clip->name(), d.volume);
    return id;
}

AudioBackend& AudioBackend::Current() { return *Slot(); }

std::unique_ptr<AudioBackend> AudioBackend::SetCurrent(std::unique_ptr<AudioBackend> backend) {
    auto old = std::move(Slot());
    Slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    return old;
}

float AudioBackend::ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
// Reverse playback is not supported; very low speeds would make endless voices.
float AudioBackend::ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.05f, 3.f) : 1.f; }

}  // namespace Engine
