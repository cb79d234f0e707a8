#pragma once
// The screen of a lost level: once per attempt a revive for a rewarded advert with a
// three-second countdown; otherwise the failure panel, which pays for the robots destroyed
// and restarts the same level.
#include "framework/screens/UIScreen.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace Engine { class GameObject; }
namespace Engine::UI { class Image; class Text; }

namespace Quillo::Scripts::UI {

class LevelFailedScreen : public Vantor::Scripts::UI::UIScreen {
public:
    const char* TypeName() const override { return "LevelFailedScreen"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnReviveButtonClick();
    // The greyed look of the advert button: the press is felt, nothing is asked for (an
    // advert that is not there would come back as a failure and throw the level away).
    void OnInactiveAdvertButtonClick();
    void OnNoThanksButtonClick();
    void OnRestartButtonClick();
    void Revive(bool success);
    void CalculateMoney();


    // Set in the template.
    Engine::Ref<Engine::UI::Text> moneyText;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::GameObject> mainPanel;
    Engine::Ref<Engine::GameObject> revivePanel;
    Engine::Ref<Engine::GameObject> reviveActiveButton;
    Engine::Ref<Engine::GameObject> reviveInactiveButton;
    Engine::Ref<Engine::UI::Image> reviveBar;
    Engine::Ref<Engine::UI::Image> avdIcon;
    Engine::Ref<Engine::GameObject> noThanksButton;

    bool isRevived = false;
    bool canSoundOnContinueButton = false;
    // The failure panel is up for this showing: the level is lost for good.
    bool IsLost() const { return lost; }

private:
    Engine::Routine ReviveAnimation();
    void StopCountdown();
    void ShowFailurePanel();

    Engine::RoutineHandle countdown;
    std::uint64_t noThanksCall = 0;
    bool lost = false;
    bool waitingForAdvert = false;
    bool restarting = false;
};

}  // namespace Quillo::Scripts::UI
