#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <array>

namespace Vantor::Scripts::Systems::Audio {

// Owns the effect source, the two music sources and the mute switch. Lives on the
// framework holder, so effects keep playing across scene reloads.
class AudioManagerBehaviour : public Engine::Behaviour {
public:
    static constexpr float DefaultMusicVolume = 0.25f;

    const char* TypeName() const override { return "AudioManagerBehaviour"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;  // SetupReferences

    bool IsMuted() const { return isMuted; }
    void SetIsMuted(bool value);
    void PlayOneShot(const Engine::AudioClipPtr& clip, float volumeScale);
    void PlayMusic(const Engine::AudioClipPtr& clip, float fadeDuration);
    void PauseMusic();
    void ResumeMusic();

    Engine::AudioSource* EffectsSource() const { return thisAudioSource; }
    Engine::AudioSource* MusicSource(int i) const { return musicAudioSources[static_cast<std::size_t>(i)]; }
    int ActiveMusicSourceIndex() const { return activeMusicSourceIndex; }

private:
    Engine::Routine CrossFade(float fadeDuration);

    Engine::AudioSource* thisAudioSource = nullptr;
    std::array<Engine::AudioSource*, 2> musicAudioSources{};
    int activeMusicSourceIndex = 0;
    bool isMuted = false;
    Engine::RoutineHandle fade;
};

}  // namespace Vantor::Scripts::Systems::Audio
