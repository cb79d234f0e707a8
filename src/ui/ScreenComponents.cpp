/*
 * Registers the game's own screens and widgets with the ComponentRegistry: their names, the fields
 * data may fill in and the methods data may call by name. Tables for screens start from the shared
 * UIScreen table and add their own entries. RegisterScreenComponents does all the registering
 * once, hands the static reset functions of three classes to VantorCore, and then calls the
 * registration functions of the end screens and meta screens.
 */
#include "ui/ScreenComponents.h"
#include "game/FrameworkNames.h"

#include "framework/core/VantorCore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Fields.h"
#include "ui/common/DeactivateTouchManager.h"
#include "ui/common/IconImage.h"
#include "ui/common/LoadingScreenManager.h"
#include "ui/common/RestartScene.h"
#include "ui/dailyreward/MetaScreenComponents.h"
#include "ui/hud/HudScreen.h"
#include "ui/hud/UIGameManager.h"
#include "ui/menu/MainMenuScreen.h"
#include "ui/endscreens/EndScreenComponents.h"
#include "ui/money/ButtonAnimation.h"
#include "ui/money/MoneyAnimation.h"
#include "ui/money/MoneyPanel.h"

namespace Quillo::Scripts::UI {

// These strings are what a "buttonAnimationType" field holds in data, so they must stay as they
// are even if the enumerators are renamed.
QUILLO_ENUM_NAMES(ButtonAnimationType, {ButtonAnimationType::AllSide, "AllSide"}, {ButtonAnimationType::UpSide, "UpSide"})

namespace {
using Engine::FieldTable;
using Vantor::Scripts::UI::UIScreen;

// The base part of the screen tables below. An entry added here appears in both MainMenuFields and
// HudFields without further changes.
const FieldTable<UIScreen>& ScreenFields() {
    static const FieldTable<UIScreen> t{{"state", &UIScreen::state}};
    return t;
}

const FieldTable<MainMenuScreen>& MainMenuFields() {
    using C = MainMenuScreen;
    // Calling ScreenFields() here builds the base table first if nothing has asked for it yet, so
    // the order in which the table functions are called does not matter. The second argument holds
    // the entries that belong to this screen alone.
    static const FieldTable<C> t{ScreenFields(),
                                 {{"mainScreen", &C::mainScreen},
                                  {"moneyPanel", &C::moneyPanel},
                                  {"shopScreen", &C::shopScreen},
                                  {"dailyTaskPanel", &C::dailyTaskPanel},
                                  {"specialSkinPanel", &C::specialSkinPanel},
                                  {"notificationForShop", &C::notificationForShop},
                                  {"turnedOffVibrationIcon", &C::turnedOffVibrationIcon},
                                  {"turnedOffSoundIcon", &C::turnedOffSoundIcon},
                                  {"settingsIcon", &C::settingsIcon},
                                  {"settingsPanel", &C::settingsPanel},
                                  {"vibrationButton", &C::vibrationButton},
                                  {"soundButton", &C::soundButton},
                                  {"privacyPolicyButton", &C::privacyPolicyButton},
                                  {"currentLevelText", &C::currentLevelText},
                                  {"currentLocationImage", &C::currentLocationImage},
                                  {"targetLocationImage", &C::targetLocationImage},
                                  {"portIcon", &C::portIcon},
                                  {"cityIcon", &C::cityIcon},
                                  {"airportIcon", &C::airportIcon},
                                  {"levels", &C::levels},
                                  {"completeLevelColor", &C::completeLevelColor},
                                  {"currentLevelColor", &C::currentLevelColor},
                                  {"targetLevelColor", &C::targetLevelColor},
                                  {"privacyPolicyUrl", &C::privacyPolicyUrl},
                                  {"levelErrorPanel", &C::levelErrorPanel}}};
    return t;
}
// The keys repeat the member names letter for letter, odd spellings such as "bgForHPpBar"
// included. Data finds a field by this exact string, so renaming a member is harmless only while
// its key stays unchanged.
const FieldTable<HudScreen>& HudFields() {
    using C = HudScreen;
    static const FieldTable<C> t{ScreenFields(),
                                 {{"bar", &C::bar},
                                  {"currentLevelText", &C::currentLevelText},
                                  {"nextLevelText", &C::nextLevelText},
                                  {"bossIcon", &C::bossIcon},
                                  {"healthPointPanel", &C::healthPointPanel},
                                  {"bgForHPpBar", &C::bgForHPpBar},
                                  {"linesHPpBar", &C::linesHPpBar},
                                  {"hpBar", &C::hpBar}}};
    return t;
}
// Built without ScreenFields(), so "state" is not a field of this component, unlike the two
// screens above.
const FieldTable<UIGameManager>& UIGameManagerFields() {
    static const FieldTable<UIGameManager> t{{"moneyPanel", &UIGameManager::moneyPanel}};
    return t;
}
const FieldTable<DeactivateTouchManager>& TouchFields() {
    static const FieldTable<DeactivateTouchManager> t{{"blocker", &DeactivateTouchManager::blocker}};
    return t;
}

// The leading underscore is part of the key, so data has to write "_moneyText" in full.
const FieldTable<MoneyPanel>& MoneyPanelFields() {
    static const FieldTable<MoneyPanel> t{{"_moneyText", &MoneyPanel::_moneyText}};
    return t;
}
// Entries here are plain member pointers, not getter and setter pairs as in the engine's UI
// tables. Filling them in runs no code of the component, which therefore has to read them later.
const FieldTable<MoneyAnimation>& MoneyAnimationFields() {
    static const FieldTable<MoneyAnimation> t{{"targetTransform", &MoneyAnimation::targetTransform},
                                              {"moneyTemplate", &MoneyAnimation::moneyTemplate}};
    return t;
}
const FieldTable<ButtonAnimation>& ButtonAnimationFields() {
    static const FieldTable<ButtonAnimation> t{{"buttonAnimationType", &ButtonAnimation::buttonAnimationType}};
    return t;
}
}  // namespace

// Call this before loading data that names any of these components. Repeated calls do nothing
// more.
void RegisterScreenComponents() {
    // Everything sits inside the initialiser of one static, so the registrations, the static
    // resets and the two nested calls happen together and a single time.
    static const bool once = [] {
        using Engine::ComponentRegistry;
        ComponentRegistry::Register<MoneyPanel>("MoneyPanel").WithFields(MoneyPanelFields());
        ComponentRegistry::Register<MoneyAnimation>("MoneyAnimation").WithFields(MoneyAnimationFields());
        // Method exposes a member function under a string, so that data such as a button's click
        // entry can name it. The string is separate from the C++ name: renaming Click in code
        // leaves data working as long as "Click" stays here.
        ComponentRegistry::Register<ButtonAnimation>("ButtonAnimation")
            .WithFields(ButtonAnimationFields())
            .Method("Click", &ButtonAnimation::Click);
        // A handler missing from this list cannot be reached by name through the registry, even if
        // it is public in the class. A new menu button handler therefore needs a line here as well
        // as its function.
        ComponentRegistry::Register<MainMenuScreen>("MainMenuScreen")
            .WithFields(MainMenuFields())
            .Method("OnPlayButtonClick", &MainMenuScreen::OnPlayButtonClick)
            .Method("OnShopButtonClick", &MainMenuScreen::OnShopButtonClick)
            .Method("OnDailyTasksButtonClick", &MainMenuScreen::OnDailyTasksButtonClick)
            .Method("OnSettingsButtonClick", &MainMenuScreen::OnSettingsButtonClick)
            .Method("OnToggleVibrationButtonClick", &MainMenuScreen::OnToggleVibrationButtonClick)
            .Method("OnToggleSoundButtonClick", &MainMenuScreen::OnToggleSoundButtonClick)
            .Method("OnPrivacyPolicyButtonClick", &MainMenuScreen::OnPrivacyPolicyButtonClick)
            .Method("PlayGame", &MainMenuScreen::PlayGame);
        ComponentRegistry::Register<HudScreen>("HudScreen").WithFields(HudFields());
        ComponentRegistry::Register<UIGameManager>("UIGameManager").WithFields(UIGameManagerFields());
        ComponentRegistry::Register<DeactivateTouchManager>("DeactivateTouchManager").WithFields(TouchFields());
        // Registered by name alone: it has no fields to fill in and no methods to call from data.
        ComponentRegistry::Register<LoadingScreenManager>("LoadingScreenManager");
        ComponentRegistry::Register<RestartScene>("RestartScene").Method("Restart", &RestartScene::Restart);
        // The table comes from the class itself rather than from a function above, so its fields
        // are changed in IconImage.
        ComponentRegistry::Register<IconImage>("IconImage").WithFields(IconImage::Fields());
        using Systems::Core::VantorCore;
        // These classes keep static state that would outlive their objects, so each hands over a
        // function that clears it. Adding them inside the guarded block keeps a second call from
        // adding them again. A new component with static state of this kind needs its own line
        // here.
        VantorCore::AddStaticReset(&MoneyAnimation::ResetStatics);
        VantorCore::AddStaticReset(&DeactivateTouchManager::ResetStatics);
        VantorCore::AddStaticReset(&LoadingScreenManager::ResetStatics);
        // These two register further components under the same guard, so callers need only the one
        // function.
        RegisterEndScreenComponents();
        RegisterMetaScreenComponents();
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::UI
