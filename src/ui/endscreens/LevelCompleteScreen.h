#pragma once
// The screen of a won level: reports the end, advances the progression, may first ask for
// a rating, pays the level's money with a coin burst, offers to double it for a rewarded
// advert and leads to the next level.
#include "framework/screens/UIScreen.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Engine { class GameObject; }
namespace Engine::UI { class Text; }

namespace Quillo::Scripts::UI {

class LevelCompleteScreen : public Vantor::Scripts::UI::UIScreen {
public:
    const char* TypeName() const override { return "LevelCompleteScreen"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }

    void OnEnable() override;
    void Update() override;

    void ShowMainPanel();
    void CalculateMoney();
    void OnGetX2ButtonClick();
    // The greyed look of the advert button: the press is felt, nothing is asked for.
    void OnInactiveAdvertButtonClick();
    void GetMoneyBonus(bool success);
    void OnNextButtonClick();
    void LoadMenu();

    // Whether the completed level asks for a rating first (the level already advanced).
    static bool ShouldShowRateUs();

    // Set in the template.
    Engine::Ref<Engine::UI::Text> moneyText;
    Engine::Ref<Engine::GameObject> rateUsPopup;
    Engine::Ref<Engine::GameObject> mainPanel;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::GameObject> getX2ActiveButton;
    Engine::Ref<Engine::GameObject> getX2InactiveButton;
    Engine::Ref<Engine::GameObject> _nextButton;
    Engine::Ref<Engine::GameObject> levelCompleteIcon;
    Engine::Ref<Engine::GameObject> levelBossCompleteIcon;

    bool moneyBonusActivated = false;

private:
    void RefreshX2Buttons();

    bool opened = false;         // the win is reported and paid once per scene
    bool waitingForAdvert = false;
    bool leaving = false;
};

}  // namespace Quillo::Scripts::UI
