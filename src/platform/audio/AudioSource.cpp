/*
 * Turns a source's settings into voices on the current backend and keeps those voices in step with
 * later changes. backendSerial_ tells which backend issued the ids in main_ and oneShots_. Once
 * that backend is replaced, LiveBackend returns null and the old ids are not sent to the new one,
 * where the same numbers may belong to other voices. Play and PlayOneShot then drop the old ids
 * and take on the new serial.
 */
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Engine {

AudioBackend* AudioSource::LiveBackend() const {
    AudioBackend& b = AudioBackend::Current();
    return b.serial() == backendSerial_ ? &b : nullptr;
}

void AudioSource::ForEachVoice(const std::function<void(AudioBackend&, const Voice&)>& fn) const {
    AudioBackend* b = LiveBackend();
    if (!b) return;
    if (main_.id) fn(*b, main_);
    for (const Voice& v : oneShots_) fn(*b, v);
}

void AudioSource::SetVolume(float v) {
    volume_ = AudioBackend::ClampVolume(v);
    // Each voice keeps its own scale, so a one-shot started at 0.5 goes to 0.25 when the source is
    // set to 0.5.
    ForEachVoice([this](AudioBackend& b, const Voice& voice) { b.SetVolume(voice.id, Effective(voice.scale)); });
}

void AudioSource::SetPitch(float p) {
    pitch_ = AudioBackend::ClampPitch(p);
    ForEachVoice([this](AudioBackend& b, const Voice& voice) { b.SetPitch(voice.id, pitch_); });
}

// volume_ is left alone; setting it again just sends Effective, now 0 or restored, to the voices.
void AudioSource::SetMute(bool v) {
    mute_ = v;
    SetVolume(volume_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!clip_) {
        Log::Warning("AudioSource.Play on \"" + gameObject()->name() + "\": no clip set");
        return;
    }
    AudioBackend& b = AudioBackend::Current();
    // Must run before backendSerial_ is updated: a stale main_.id would otherwise pass as one of
    // the new backend's voices and stop a stranger.
    if (AudioBackend* live = LiveBackend(); live && main_.id) live->Stop(main_.id);
    if (b.serial() != backendSerial_) oneShots_.clear();  // those voices died with their backend
    backendSerial_ = b.serial();
    paused_ = false;
    main_ = {b.Play(clip_, {Effective(1.f), pitch_, loop_}), 1.f};
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!clip) return;
    AudioBackend& b = AudioBackend::Current();
    if (b.serial() != backendSerial_) {
        oneShots_.clear();
        main_ = {0, 1.f};
        backendSerial_ = b.serial();
    }
    // Finished one-shots are dropped here, so the list does not grow with every effect played.
    std::erase_if(oneShots_, [&b](const Voice& v) { return !b.IsActive(v.id); });
    const float scale = AudioBackend::ClampVolume(volumeScale);
    const VoiceId id = b.Play(clip, {Effective(scale), pitch_, false});
    if (id == 0) return;
    oneShots_.push_back({id, scale});
    // A one-shot started while paused still sounds; only what was paused stays paused.
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    ForEachVoice([](AudioBackend& b, const Voice& v) { b.SetPaused(v.id, true); });
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    ForEachVoice([](AudioBackend& b, const Voice& v) { b.SetPaused(v.id, false); });
}

void AudioSource::Stop() {
    StopAllVoices();
    paused_ = false;
}

void AudioSource::StopAllVoices() {
    ForEachVoice([](AudioBackend& b, const Voice& v) { b.Stop(v.id); });
    main_ = {0, 1.f};
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioBackend* b = LiveBackend();
    return b && main_.id && !paused_ && b->IsActive(main_.id);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { StopAllVoices(); }

}  // namespace Engine
