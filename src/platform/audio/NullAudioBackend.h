#pragma once
#include "platform/audio/AudioBackend.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// Plays nothing but keeps time like a device would: a voice lasts its clip's length
// divided by its pitch on the given clock (unscaled frame time by default), so sources
// report isPlaying headless exactly as with sound. Every play is recorded.
class NullAudioBackend : public AudioBackend {
public:
    struct PlayRecord {
        std::string clip;
        float volume;
        float pitch;
        bool loop;
        double time;
    };
    using ClockFn = std::function<double()>;

    explicit NullAudioBackend(ClockFn clock = {});

    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsActive(VoiceId voice) const override;
    void StopAll() override;
    bool IsAudible() const override { return false; }
    const char* Name() const override { return "null"; }

    // The most recent plays, oldest first (at most kRecordLimit, so a long run stays small).
    const std::deque<PlayRecord>& plays() const { return plays_; }
    static constexpr std::size_t kRecordLimit = 10000;
    void ClearRecord() { plays_.clear(); }
    std::size_t ActiveVoiceCount() const;
    float VoiceVolume(VoiceId voice) const;  // -1 when the voice is gone
    bool VoicePaused(VoiceId voice) const;

protected:
    VoiceId DoPlay(const AudioClipPtr& clip, const VoiceDesc& desc) override;

private:
    struct Voice {
        float length;
        float volume;
        float pitch;
        bool loop;
        bool paused = false;
        double played = 0;      // seconds of clip consumed
        double lastUpdate = 0;  // clock reading when `played` was last brought up to date
    };
    void Catch(Voice& v) const;  // brings `played` up to now
    void Prune();

    ClockFn clock_;
    VoiceId next_ = 1;
    mutable std::map<VoiceId, Voice> voices_;
    std::deque<PlayRecord> plays_;
};

}  // namespace Engine
