/*
 * Sits between static audio calls and the one behaviour that holds the engine's audio sources. The
 * static half keeps a pointer to that behaviour and forwards to it, so a call made before
 * initialisation or after a reset does nothing. The behaviour builds its sources on waking, then
 * restores the saved mute switch through the same setter that later changes use. Effects share one
 * source, while music alternates between two so that a coroutine can fade one in as the other
 * fades out.
 */
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioManagerBehaviour.h"
#include "framework/core/VantorCore.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VantorSaveKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace Vantor::Scripts::Systems::Audio {

// ---- AudioManager ----------------------------------------------------------------------

void AudioManager::Initialize() {
    audioManagerBehaviour = Core::VantorCore::InitializeManagerBehaviour<AudioManagerBehaviour>();
}

void AudioManager::ResetStatics() {
    audioManagerBehaviour = nullptr;
    OnAudioStateChange.Reset();
}

void AudioManager::PlaySfx(const Engine::AudioClipPtr& audioClip, float volume) {
    if (audioManagerBehaviour) audioManagerBehaviour->PlayOneShot(audioClip, volume);
}

bool AudioManager::IsMuted() { return audioManagerBehaviour && audioManagerBehaviour->IsMuted(); }
void AudioManager::Mute() { if (audioManagerBehaviour) audioManagerBehaviour->SetIsMuted(true); }
void AudioManager::UnMute() { if (audioManagerBehaviour) audioManagerBehaviour->SetIsMuted(false); }
void AudioManager::PlayMusic(const Engine::AudioClipPtr& clip, float fadeDuration) {
    if (audioManagerBehaviour) audioManagerBehaviour->PlayMusic(clip, fadeDuration);
}
void AudioManager::PauseMusic() { if (audioManagerBehaviour) audioManagerBehaviour->PauseMusic(); }
void AudioManager::ResumeMusic() { if (audioManagerBehaviour) audioManagerBehaviour->ResumeMusic(); }

// ---- AudioManagerBehaviour -------------------------------------------------------------

void AudioManagerBehaviour::Awake() {
    thisAudioSource = gameObject()->GetComponent<Engine::AudioSource>();
    if (!thisAudioSource) thisAudioSource = gameObject()->AddComponent<Engine::AudioSource>();
    thisAudioSource->SetPlayOnAwake(false);
    auto* holder = world()->CreateObject("Music Audio Sources", transform());
    // Both sources must exist before SetIsMuted runs at the end, because it sets their volumes.
    for (int i = 0; i < 2; ++i) {
        auto* go = world()->CreateObject("Music Audio Source " + std::to_string(i + 1), holder->transform());
        auto* src = go->AddComponent<Engine::AudioSource>();
        src->SetPlayOnAwake(false);
        src->SetLoop(true);
        musicAudioSources[static_cast<std::size_t>(i)] = src;
    }
    // Written back at once, so the stored switch is refreshed at every launch.
    SetIsMuted(Save::SaveManager::Load<bool>(Save::VantorSaveKeys::IsMuted, false));
}

void AudioManagerBehaviour::SetIsMuted(bool value) {
    // The flag changes before the event is raised, so a handler that asks this behaviour reads the
    // new value.
    isMuted = value;
    AudioManager::OnAudioStateChange.Invoke();
    for (auto* src : musicAudioSources)
        if (src) src->SetVolume(value ? 0.f : DefaultMusicVolume);
    if (auto* active = musicAudioSources[static_cast<std::size_t>(activeMusicSourceIndex)]) active->UnPause();
    Save::SaveManager::Save<bool>(Save::VantorSaveKeys::IsMuted, value);
}

void AudioManagerBehaviour::PlayOneShot(const Engine::AudioClipPtr& clip, float volumeScale) {
    // Mute is checked only when an effect starts; one already playing is not cut off.
    if (isMuted || !clip || !thisAudioSource) return;
    thisAudioSource->PlayOneShot(clip, volumeScale);
}

void AudioManagerBehaviour::PlayMusic(const Engine::AudioClipPtr& clip, float fadeDuration) {
    // The index flips between 0 and 1, so the first music played lands on index 1, and the source
    // in use until now becomes the outgoing one.
    activeMusicSourceIndex = 1 - activeMusicSourceIndex;
    auto* src = musicAudioSources[static_cast<std::size_t>(activeMusicSourceIndex)];
    src->SetClip(clip);
    src->Play();
    // Two fades running together would write the same two volumes against each other, so the old
    // one is stopped first.
    if (fade) StopCoroutine(fade);
    fade = StartCoroutine(CrossFade(fadeDuration));
}

Engine::Routine AudioManagerBehaviour::CrossFade(float fadeDuration) {
    auto* incoming = musicAudioSources[static_cast<std::size_t>(activeMusicSourceIndex)];
    auto* outgoing = musicAudioSources[static_cast<std::size_t>(1 - activeMusicSourceIndex)];
    float t = 0;
    while (t < 1) {
        // With a 2 second fade and a 0.5 second frame, t becomes 0.25, giving volumes of 0.0625 in
        // and 0.1875 out. A duration of zero or less jumps t to 1, which avoids the division and
        // ends the fade in one pass.
        t = std::min(1.f, t + (fadeDuration > 0 ? Engine::Time::deltaTime() / fadeDuration : 1.f));
        // Read again on each pass, so a mute halfway through a fade holds for the rest of it.
        const float target = isMuted ? 0.f : DefaultMusicVolume;
        incoming->SetVolume(t * target);
        outgoing->SetVolume((1 - t) * target);
        if (t < 1) co_await Engine::NextFrame{};
    }
    outgoing->Stop();
}

void AudioManagerBehaviour::PauseMusic() { musicAudioSources[static_cast<std::size_t>(activeMusicSourceIndex)]->Pause(); }
void AudioManagerBehaviour::ResumeMusic() { musicAudioSources[static_cast<std::size_t>(activeMusicSourceIndex)]->UnPause(); }

}  // namespace Vantor::Scripts::Systems::Audio
