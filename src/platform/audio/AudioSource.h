#pragma once
#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

#include <vector>

namespace Engine {

// A sound emitter on an object: one main voice (Play, optionally looping) plus any
// number of overlapping one-shots. Volume, mute and pause apply to all of them; the
// voices stop when the source is disabled or destroyed.
class AudioSource : public Behaviour {
public:
    const char* TypeName() const override { return "AudioSource"; }
    unsigned WantedFrameHooks() const override { return 0; }

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
    bool mute() const { return mute_; }
    void SetMute(bool v);

    // Starts the clip from the beginning (restarting it if it plays).
    void Play();
    // Plays clip once over whatever else sounds, at volume x volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.f);
    void Pause();
    void UnPause();
    void Stop();
    // The main voice is sounding (not paused, not finished).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice { VoiceId id; float scale; };
    AudioBackend* LiveBackend() const;  // the backend our voices belong to, if still current
    void ForEachVoice(const std::function<void(AudioBackend&, const Voice&)>& fn) const;
    void StopAllVoices();
    float Effective(float scale) const { return mute_ ? 0.f : volume_ * scale; }

    AudioClipPtr clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    bool paused_ = false;
    Voice main_{0, 1.f};
    std::vector<Voice> oneShots_;
    std::uint64_t backendSerial_ = 0;
};

}  // namespace Engine
