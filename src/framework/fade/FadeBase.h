#pragma once
#include "framework/fade/FadeType.h"
#include "platform/core/Component.h"

#include <functional>

namespace Vantor::Scripts::Systems::Fade {

// A one-shot completion signal: the look calls it once when its animation is over.
using FadeCompletion = std::function<void(bool)>;

// One look of the fade overlay. Looks animate on unscaled time, so a fade runs while the
// game is frozen.
class FadeBase : public Engine::Behaviour {
public:
    unsigned WantedFrameHooks() const override { return 0; }

    virtual void StartFadeIn(FadeCompletion completion) = 0;
    virtual void StartFadeOut(FadeCompletion completion) = 0;

protected:
    void FadeInDone(FadeCompletion& completion);
    void FadeOutDone(FadeCompletion& completion);
};

}  // namespace Vantor::Scripts::Systems::Fade
