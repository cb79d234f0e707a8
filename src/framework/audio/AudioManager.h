#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"

namespace Vantor::Scripts::Systems::Audio {

class AudioManagerBehaviour;

// One-shot sound effects and the saved mute switch; music cross-fades the game does not use.
class AudioManager {
public:
    static void Initialize();
    static void ResetStatics();

    static void PlaySfx(const Engine::AudioClipPtr& audioClip, float volume);
    static bool IsMuted();
    static void Mute();
    static void UnMute();
    static void PlayMusic(const Engine::AudioClipPtr& clip, float fadeDuration);
    static void PauseMusic();
    static void ResumeMusic();

    static inline Engine::Action<> OnAudioStateChange;
    static AudioManagerBehaviour* Behaviour() { return audioManagerBehaviour; }

private:
    static inline AudioManagerBehaviour* audioManagerBehaviour = nullptr;
};

}  // namespace Vantor::Scripts::Systems::Audio
