#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

using VoiceId = std::uint64_t;  // 0 is "no voice"

struct VoiceDesc {
    float volume = 1.f;  // 0..1
    float pitch = 1.f;   // playback speed; 2 is an octave up and half as long
    bool loop = false;
};

// Where sources send their sounds. Process-wide (effects outlive scene reloads); the
// application picks the SDL_mixer backend, headless runs keep the null one.
class AudioBackend {
public:
    AudioBackend();
    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // Starts a voice and reports it through onPlay. Returns 0 when nothing was started.
    VoiceId Play(const AudioClipPtr& clip, const VoiceDesc& desc);

    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Takes effect on a running voice where the backend can; otherwise from the next play.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // Started and not yet finished or stopped (a paused voice is still active).
    virtual bool IsActive(VoiceId voice) const = 0;
    virtual void StopAll() = 0;
    // False when sounds go nowhere (no device, or the null backend).
    virtual bool IsAudible() const = 0;
    virtual const char* Name() const = 0;
    // Does a clip's one-off conversion now (at launch) rather than on its first play.
    virtual void Prepare(const AudioClipPtr& clip, float pitch = 1.f) {}

    // Every play: the clip's name and the volume it started at. The automation trace
    // and tests read sounds from here, whatever the backend.
    Event<const std::string&, float> onPlay;

    // Distinguishes voices of a replaced backend from the current one's.
    std::uint64_t serial() const { return serial_; }

    static AudioBackend& Current();
    // Installs a backend (null puts a fresh null backend back); returns the previous one.
    static std::unique_ptr<AudioBackend> SetCurrent(std::unique_ptr<AudioBackend> backend);

    static float ClampVolume(float v);
    static float ClampPitch(float p);

protected:
    virtual VoiceId DoPlay(const AudioClipPtr& clip, const VoiceDesc& desc) = 0;

private:
    std::uint64_t serial_;
};

}  // namespace Engine
