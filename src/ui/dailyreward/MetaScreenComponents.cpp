/*
 * Tells the component registry how templates can build the daily reward, daily task, shop and
 * special skin components. Each helper returns a table that pairs a template key with a class
 * member, and RegisterMetaScreenComponents joins these tables to type names and button handlers.
 * It also hands over the resets of static state. A new template field needs its member and a pair
 * in the table; a new button handler needs a Method entry.
 */
#include "ui/dailyreward/MetaScreenComponents.h"

#include "framework/core/VantorCore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/dailyreward/DailyRewardPanel.h"
#include "ui/offers/SpecialSkinPanel.h"
#include "ui/menu/MainMenuScreen.h"
#include "game/preview/SpecialSkinEvents.h"
#include "ui/shop/ShopManager.h"
#include "ui/shop/SkinPreview.h"
#include "ui/tasks/DailyTaskPanels.h"
#include "platform/ui/Button.h"

namespace Quillo::Scripts::UI {

namespace {
using Engine::ComponentRegistry;
using Engine::FieldTable;

// Only what a template may set is listed; the panel's private state, such as showing and claimed,
// stays out of reach. The order inside _activatedIcons matters, because DailyRewardPanel uses the
// position as the day: the first entry is day 1, and the claim on day 4 ticks the entry at index
// 3.
const FieldTable<DailyRewardPanel>& DailyRewardFields() {
    using C = DailyRewardPanel;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The compiler checks the member pointers but not the quoted keys: a misspelt key
    // still builds, and templates using the right spelling would not find it.
    static const FieldTable<C> t{{"_mainScreen", &C::_mainScreen},
                                 {"_bg", &C::_bg},
                                 {"_popup", &C::_popup},
                                 {"_moneyTarget", &C::_moneyTarget},
                                 {"_activatedIcons", &C::_activatedIcons},
                                 {"_moneyReward", &C::_moneyReward},
                                 {"_superMoneyReward", &C::_superMoneyReward},
                                 {"_skinReward", &C::_skinReward},
                                 {"_skinIcon", &C::_skinIcon}};
    return t;
}
// The leading underscore is part of the key, so a template has to write it too.
const FieldTable<TaskInfoPanel>& TaskRowFields() {
    using C = TaskInfoPanel;
    static const FieldTable<C> t{{"_descriptionText", &C::_descriptionText}, {"_moneyAmountText", &C::_moneyAmountText}, {"_tick", &C::_tick}};
    return t;
}
// The key rowSpacing has no underscore, unlike its three neighbours; keys follow the member names
// exactly.
const FieldTable<DailyTasksPanel>& TasksPanelFields() {
    using C = DailyTasksPanel;
    static const FieldTable<C> t{{"_mainScreen", &C::_mainScreen}, {"_root", &C::_root}, {"_taskInfoPanel", &C::_taskInfoPanel}, {"rowSpacing", &C::rowSpacing}};
    return t;
}
// The inner braces make the single pair of key and member, the outer ones the table; both are
// needed even for one entry.
const FieldTable<DailyTaskNotificationIndicator>& IndicatorFields() {
    static const FieldTable<DailyTaskNotificationIndicator> t{{"_notification", &DailyTaskNotificationIndicator::_notification}};
    return t;
}
// Three keys are the same as in TaskRowFields, but each table belongs to its own class. Changing
// _tick here leaves the task row's _tick as it was, and the other way round.
const FieldTable<DailyTaskNotificationPanel>& TaskPopupFields() {
    using C = DailyTaskNotificationPanel;
    static const FieldTable<C> t{{"_popup", &C::_popup},
                                 {"_descriptionText", &C::_descriptionText},
                                 {"_moneyAmountText", &C::_moneyAmountText},
                                 {"_tick", &C::_tick},
                                 {"_targetPoints", &C::_targetPoints}};
    return t;
}
// Two spellings are easy to get wrong: backGroundImage has a capital G, and locked and lockedSkin
// are separate fields.
const FieldTable<SkinPreview>& SkinPreviewFields() {
    using C = SkinPreview;
    static const FieldTable<C> t{{"locked", &C::locked},
                                 {"adv", &C::adv},
                                 {"lockedSkin", &C::lockedSkin},
                                 {"selectIcon", &C::selectIcon},
                                 {"deselectedIcon", &C::deselectedIcon},
                                 {"backGroundImage", &C::backGroundImage},
                                 {"skinImage", &C::skinImage},
                                 {"skinRoot", &C::skinRoot},
                                 {"skinTint", &C::skinTint},
                                 {"outlineImage", &C::outlineImage},
                                 {"vfxOpenSkin", &C::vfxOpenSkin}};
    return t;
}
// Most entries come in sets for the common, rare and epic groups, but the sets are not equal.
// Common and rare have price texts and buttons for a random skin, with an advert variant; epic has
// just an active and an inactive unlock button. One key breaks the pattern:
// rareSkinsPriceForInactiveText lacks the word Button that its common counterpart has. When adding
// a group, go through each set rather than copying one group's entries.
const FieldTable<ShopManager>& ShopFields() {
    using C = ShopManager;
    static const FieldTable<C> t{{"skinPreview", &C::skinPreview},
                                 {"commonSkinsPanel", &C::commonSkinsPanel},
                                 {"rareSkinsPanel", &C::rareSkinsPanel},
                                 {"epicSkinsPanel", &C::epicSkinsPanel},
                                 {"rootForCommonSkins", &C::rootForCommonSkins},
                                 {"rootForRareSkins", &C::rootForRareSkins},
                                 {"rootForEpicSkins", &C::rootForEpicSkins},
                                 {"commonText", &C::commonText},
                                 {"rareText", &C::rareText},
                                 {"epicText", &C::epicText},
                                 {"commonButtonImage", &C::commonButtonImage},
                                 {"rareButtonImage", &C::rareButtonImage},
                                 {"epicButtonImage", &C::epicButtonImage},
                                 {"activeTextColor", &C::activeTextColor},
                                 {"inactiveTextColor", &C::inactiveTextColor},
                                 {"activeButtonColor", &C::activeButtonColor},
                                 {"inactiveButtonColor", &C::inactiveButtonColor},
                                 {"commonSkinsPriceForActiveButtonText", &C::commonSkinsPriceForActiveButtonText},
                                 {"commonSkinsPriceForInactiveButtonText", &C::commonSkinsPriceForInactiveButtonText},
                                 {"rareSkinsPriceForActiveButtonText", &C::rareSkinsPriceForActiveButtonText},
                                 {"rareSkinsPriceForInactiveText", &C::rareSkinsPriceForInactiveText},
                                 {"openRandomCommonSkinActiveButton", &C::openRandomCommonSkinActiveButton},
                                 {"openRandomRareSkinActiveButton", &C::openRandomRareSkinActiveButton},
                                 {"openRandomCommonSkinInactiveButton", &C::openRandomCommonSkinInactiveButton},
                                 {"openRandomRareSkinInactiveButton", &C::openRandomRareSkinInactiveButton},
                                 {"openRandomCommonSkinForAdvButton", &C::openRandomCommonSkinForAdvButton},
                                 {"openRandomRareSkinForAdvButton", &C::openRandomRareSkinForAdvButton},
                                 {"unlockEpicSkinActiveButton", &C::unlockEpicSkinActiveButton},
                                 {"unlockEpicSkinInactiveButton", &C::unlockEpicSkinInactiveButton},
                                 {"watchText", &C::watchText},
                                 {"previewStage", &C::previewStage},
                                 {"previewFrame", &C::previewFrame},
                                 {"columns", &C::columns},
                                 {"cellSpacing", &C::cellSpacing}};
    return t;
}
// The keys here are short and plain, so they are told apart from those of other components only by
// the type name the table is registered under.
const FieldTable<SpecialSkinCard>& CardFields() {
    using C = SpecialSkinCard;
    static const FieldTable<C> t{{"face", &C::face}, {"hidden", &C::hidden}, {"frame", &C::frame}, {"mark", &C::mark}};
    return t;
}
// The table mixes the parts of the display with radius, a setting that can be tuned in the
// template without a rebuild.
const FieldTable<PreviewSpecialSkinReward>& CarouselFields() {
    using C = PreviewSpecialSkinReward;
    static const FieldTable<C> t{{"card", &C::card}, {"root", &C::root}, {"panel", &C::panel}, {"radius", &C::radius}};
    return t;
}
// The main menu is keyed mainMenuScreen here, while the daily reward and task panels call theirs
// _mainScreen; a block copied between templates needs its key changed.
const FieldTable<SpecialSkinPanel>& OfferFields() {
    using C = SpecialSkinPanel;
    static const FieldTable<C> t{{"mainMenuScreen", &C::mainMenuScreen},
                                 {"noThanksButton", &C::noThanksButton},
                                 {"nextButton", &C::nextButton},
                                 {"arrow", &C::arrow},
                                 {"newSkinPanelIcon", &C::newSkinPanelIcon},
                                 {"newWeaponPanelIcon", &C::newWeaponPanelIcon},
                                 {"activeAdvButton", &C::activeAdvButton},
                                 {"inactiveAdvButton", &C::inactiveAdvButton},
                                 {"advButtonParent", &C::advButtonParent},
                                 {"buttonParent", &C::buttonParent},
                                 {"carousel", &C::carousel}};
    return t;
}
}  // namespace

// The work sits in the initialiser of a local static, which the language runs once even if several
// threads arrive together. Later calls find it done and return, so no type is registered twice and
// no reset is added twice from here.
void RegisterMetaScreenComponents() {
    static const bool once = [] {
        // The quoted name equals the panel's TypeName(), and a change to one should be made to the
        // other. ShowPanel and HidePanel are not offered as methods, so a button bound by name
        // reaches the panel through the claim handler, with its guard against a second tap.
        ComponentRegistry::Register<DailyRewardPanel>("DailyRewardPanel")
            .WithFields(DailyRewardFields())
            .Method("OnGetButtonClick", &DailyRewardPanel::OnGetButtonClick);
        ComponentRegistry::Register<TaskInfoPanel>("TaskInfoPanel").WithFields(TaskRowFields());
        ComponentRegistry::Register<DailyTasksPanel>("DailyTasksPanel")
            .WithFields(TasksPanelFields())
            .Method("OnCloseButtonClick", &DailyTasksPanel::OnCloseButtonClick);
        // No Method entry follows for this type or the next one, so a template button has no
        // handler to name on either of them.
        ComponentRegistry::Register<DailyTaskNotificationIndicator>("DailyTaskNotificationIndicator").WithFields(IndicatorFields());
        ComponentRegistry::Register<DailyTaskNotificationPanel>("DailyTaskNotificationPanel").WithFields(TaskPopupFields());
        ComponentRegistry::Register<SkinPreview>("SkinPreview")
            .WithFields(SkinPreviewFields())
            .Method("OnSkinButtonClick", &SkinPreview::OnSkinButtonClick);
        // Handler names are plain strings, like the field keys: renaming a C++ method stops the
        // build here, but renaming the string alone breaks the templates' buttons without a
        // compile error. The random skin handlers exist for common and rare, each with an advert
        // variant, while epic has one unlock handler.
        ComponentRegistry::Register<ShopManager>("ShopManager")
            .WithFields(ShopFields())
            .Method("OnCommonSkinsButtonClick", &ShopManager::OnCommonSkinsButtonClick)
            .Method("OnRareSkinsButtonClick", &ShopManager::OnRareSkinsButtonClick)
            .Method("OnEpicSkinsButtonClick", &ShopManager::OnEpicSkinsButtonClick)
            .Method("OnOpenRandomCommonSkinButtonClick", &ShopManager::OnOpenRandomCommonSkinButtonClick)
            .Method("OnOpenRandomRareSkinButtonClick", &ShopManager::OnOpenRandomRareSkinButtonClick)
            .Method("OnOpenRandomCommonSkinForAdvButtonClick", &ShopManager::OnOpenRandomCommonSkinForAdvButtonClick)
            .Method("OnOpenRandomRareSkinForAdvButtonClick", &ShopManager::OnOpenRandomRareSkinForAdvButtonClick)
            .Method("OnUnlockEpicSkinButtonClick", &ShopManager::OnUnlockEpicSkinButtonClick)
            .Method("OnReturnButtonClick", &ShopManager::OnReturnButtonClick);
        ComponentRegistry::Register<SpecialSkinCard>("SpecialSkinCard").WithFields(CardFields());
        ComponentRegistry::Register<PreviewSpecialSkinReward>("PreviewSpecialSkinReward").WithFields(CarouselFields());
        // The paid and the advert way to get the skin have separate handlers, so each button has
        // to name its own.
        ComponentRegistry::Register<SpecialSkinPanel>("SpecialSkinPanel")
            .WithFields(OfferFields())
            .Method("OnGetSkinButtonClick", &SpecialSkinPanel::OnGetSkinButtonClick)
            .Method("OnGetAdvSkinButtonClick", &SpecialSkinPanel::OnGetAdvSkinButtonClick)
            .Method("OnNoThanksSkinButtonClick", &SpecialSkinPanel::OnNoThanksSkinButtonClick)
            .Method("OnNextButtonClick", &SpecialSkinPanel::OnNextButtonClick);
        // SpecialSkinEvents has no registration above; only its static state is handed over here.
        Vantor::Scripts::Systems::Core::VantorCore::AddStaticReset(&Game::Preview::SpecialSkinEvents::ResetStatics);
        Vantor::Scripts::Systems::Core::VantorCore::AddStaticReset(&ShopManager::ResetStatics);
        // Without this reset the panel's _isInitialized would stay true into a new run in the same
        // process, and no panel would subscribe to the consent event again.
        Vantor::Scripts::Systems::Core::VantorCore::AddStaticReset(&DailyRewardPanel::ResetStatics);
        // The value carries no result; it just gives the static something to be initialised with.
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::UI
