#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace Vantor::Scripts::Systems::Audio {

// An effect whose pitch rises with every play and sinks back over time.
class CustomAudioPitchController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "CustomAudioPitchController"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }

    void Start() override;
    void Update() override;
    void PlayEffect();
    float CurrentPitch() const { return currentPitch; }

    Engine::Ref<Engine::AudioSource> audioSource;  // set in the template
    Engine::AudioClipPtr audioClip;
    float volume = 1;
    float startPitch = 1;
    float minPitch = 1;
    float maxPitch = 2;
    float pitchIncrementStep = 0.1f;
    float pitchDecrementSpeed = 0.5f;

private:
    float Clamp(float p) const;
    float currentPitch = 1;
};

}  // namespace Vantor::Scripts::Systems::Audio
