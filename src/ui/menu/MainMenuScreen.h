#pragma once
// The game's main menu, the screen of the Menu state: the level, where it stands in the
// location's block of ten, Play, the shop and daily-task entries and the fold-out settings
// bar (vibration, sound, privacy policy). Rebuilt with every load of the game scene.
#include "framework/screens/UIScreen.h"
#include "game/builders/TextureRef.h"
#include "game/data/SpecialSkinType.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace Quillo::Scripts::UI {

using Game::Data::SpecialSkinType;

class MainMenuScreen : public Vantor::Scripts::UI::UIScreen {
public:
    const char* TypeName() const override { return "MainMenuScreen"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayButtonClick();
    void OnShopButtonClick();
    void OnDailyTasksButtonClick();
    void OnSettingsButtonClick();
    void OnToggleVibrationButtonClick();
    void OnToggleSoundButtonClick();
    void OnPrivacyPolicyButtonClick();

    // Starts the level; the special-skin offer calls it too once it is closed.
    void PlayGame();
    void ShowSpecialSkinPanel(SpecialSkinType specialSkinType);
    // Play on a level that could not be built: the notice for a few seconds, no level.
    void ShowLevelError();
    void ShowSettings();
    void HideSettings();
    void UpdateNotificationForShop();

    void HandleVibrationStateChange();
    void HandleSoundStateChange();
    void GameCurrencyChange(float amount, float deltaAmount);

    bool SettingsIsActive() const { return settingsIsActive; }
    // Which of the ten dots a level lights as current (0..9).
    static int CurrentDotIndex(int level);

    // Raised right after the special-skin offer's panel is shown, with the offer's kind.
    // The offer panel is told directly (SpecialSkinPanel::SetSpecialSkinType); others may listen here.
    Engine::Event<SpecialSkinType> OnSpecialSkinOffered;

    // Set in the template.
    Engine::Ref<Engine::GameObject> mainScreen;
    Engine::Ref<Engine::GameObject> moneyPanel;
    Engine::Ref<Engine::GameObject> shopScreen;
    Engine::Ref<Engine::GameObject> dailyTaskPanel;
    Engine::Ref<Engine::GameObject> specialSkinPanel;
    Engine::Ref<Engine::GameObject> notificationForShop;
    Engine::Ref<Engine::GameObject> turnedOffVibrationIcon;
    Engine::Ref<Engine::GameObject> turnedOffSoundIcon;
    Engine::Ref<Engine::Transform> settingsIcon;
    Engine::Ref<Engine::UI::RectTransform> settingsPanel;
    Engine::Ref<Engine::UI::Button> vibrationButton;
    Engine::Ref<Engine::UI::Button> soundButton;
    Engine::Ref<Engine::UI::Button> privacyPolicyButton;
    Engine::Ref<Engine::UI::Text> currentLevelText;
    Engine::Ref<Engine::UI::Image> currentLocationImage;
    Engine::Ref<Engine::UI::Image> targetLocationImage;
    Game::Builders::TextureRef portIcon, cityIcon, airportIcon;  // painted badges
    std::vector<Engine::Ref<Engine::UI::Image>> levels;
    Engine::Color completeLevelColor{0.33f, 0.8f, 0.42f, 1};
    Engine::Color currentLevelColor{1, 0.8f, 0.2f, 1};
    Engine::Color targetLevelColor{1, 1, 1, 0.45f};
    std::string privacyPolicyUrl;
    Engine::Ref<Engine::GameObject> levelErrorPanel;  // "the level cannot be loaded"

    static constexpr float FoldedWidth = 0, OpenWidth = 400, BarHeight = 92;
    static constexpr float LevelErrorSeconds = 2.5f;


private:
    static void ButtonFeedback();
    void ShowSettingsButton(Engine::UI::Button* button, float delay);
    void HideSettingsButton(Engine::UI::Button* button);
    void ShowLocationIcons();
    void ShowLevelDots();

    bool settingsIsActive = false;
    bool subscribed = false;
    std::uint64_t levelErrorHide = 0;
};

}  // namespace Quillo::Scripts::UI
