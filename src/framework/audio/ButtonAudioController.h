#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace Vantor::Scripts::Systems::Audio {

// Plays its sound when its button is clicked.
class ButtonAudioController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ButtonAudioController"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnDestroy() override;
    void PlaySfx();

    Engine::AudioClipPtr sfx;  // set in the template
};

}  // namespace Vantor::Scripts::Systems::Audio
