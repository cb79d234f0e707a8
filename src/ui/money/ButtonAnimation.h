#pragma once
// A short pulse of a button's scale when it is pressed, on top of the button's own handler.
#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace Quillo::Scripts::UI {

enum class ButtonAnimationType { AllSide = 0, UpSide = 1 };

class ButtonAnimation : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ButtonAnimation"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnDestroy() override;
    void Click();

    static constexpr float PulseTime = 0.1f;

    ButtonAnimationType buttonAnimationType = ButtonAnimationType::AllSide;  // set in the template
    Engine::Vector3 defaultScale{1, 1, 1};
};

}  // namespace Quillo::Scripts::UI
