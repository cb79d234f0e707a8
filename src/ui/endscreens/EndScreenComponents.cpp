/*
 * Binds the two end screens and the rate-us popup to the component registry by name, so that
 * templates can fill their fields and wire buttons to their handlers. Each type has a table
 * pairing a string key with a member pointer, built on first use and kept for the life of the
 * program. The two screens' tables extend a shared base table, while the popup's stands alone.
 * RegisterEndScreenComponents hands the tables to the registry together with the handlers that may
 * be called by name.
 */
#include "ui/endscreens/EndScreenComponents.h"

#include "framework/core/VantorCore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/endscreens/EndScreenServices.h"
#include "ui/endscreens/LevelCompleteScreen.h"
#include "ui/endscreens/LevelFailedScreen.h"
#include "ui/rateus/RateUsPopup.h"

namespace Quillo::Scripts::UI {
namespace {
using Engine::ComponentRegistry;
using Engine::FieldTable;
using Vantor::Scripts::UI::UIScreen;

// Holds the one field that comes from UIScreen, apart from the derived tables, so that
// CompleteFields and FailedFields can both start from it instead of listing it twice.
const FieldTable<UIScreen>& ScreenFields() {
    static const FieldTable<UIScreen> t{{"state", &UIScreen::state}};
    return t;
}

// Lists the references the screen expects from its template. moneyBonusActivated is public too but
// left out, because it is run-time state that GetMoneyBonus sets.
const FieldTable<LevelCompleteScreen>& CompleteFields() {
    using C = LevelCompleteScreen;
    // Calling ScreenFields() inside this initialiser makes sure the base table is constructed
    // before the table that extends it.
    static const FieldTable<C> t{ScreenFields(),
                                 {{"moneyText", &C::moneyText},
                                 {"rateUsPopup", &C::rateUsPopup},
                                 {"mainPanel", &C::mainPanel},
                                 {"target", &C::target},
                                 {"getX2ActiveButton", &C::getX2ActiveButton},
                                 {"getX2InactiveButton", &C::getX2InactiveButton},
                                 {"_nextButton", &C::_nextButton},
                                 {"levelCompleteIcon", &C::levelCompleteIcon},
                                 {"levelBossCompleteIcon", &C::levelBossCompleteIcon}}};
    return t;
}

// isRevived and canSoundOnContinueButton have no key here: they start from the defaults in the
// header and change only while the level is played.
const FieldTable<LevelFailedScreen>& FailedFields() {
    using C = LevelFailedScreen;
    static const FieldTable<C> t{ScreenFields(),
                                 {{"moneyText", &C::moneyText},
                                 {"target", &C::target},
                                 {"mainPanel", &C::mainPanel},
                                 {"revivePanel", &C::revivePanel},
                                 {"reviveActiveButton", &C::reviveActiveButton},
                                 {"reviveInactiveButton", &C::reviveInactiveButton},
                                 {"reviveBar", &C::reviveBar},
                                 {"avdIcon", &C::avdIcon},
                                 {"noThanksButton", &C::noThanksButton}}};
    return t;
}

// Does not start from ScreenFields(), so "state" is no key of the popup. The levelCompleteScreen
// entry gives the popup its way back to the screen that opened it.
const FieldTable<RateUsPopup>& RateUsFields() {
    using C = RateUsPopup;
    static const FieldTable<C> t{{"activeStar", &C::activeStar},
                                 {"inactiveStar", &C::inactiveStar},
                                 {"stars", &C::stars},
                                 {"helpText", &C::helpText},
                                 {"activeRateUsButton", &C::activeRateUsButton},
                                 {"inactiveRateUsButton", &C::inactiveRateUsButton},
                                 {"closeButtonRectTransform", &C::closeButtonRectTransform},
                                 {"levelCompleteScreen", &C::levelCompleteScreen}};
    return t;
}
}  // namespace

void RegisterEndScreenComponents() {
    // The lambda runs during the initialisation of a local static, so the first call registers
    // everything and later calls find it done. C++ also makes concurrent first calls wait for that
    // one run.
    static const bool once = [] {
        // ShowMainPanel is callable by name besides the button handlers. CalculateMoney is not,
        // and should stay so: it pays on every call and has no guard of its own.
        ComponentRegistry::Register<LevelCompleteScreen>("LevelCompleteScreen")
            .WithFields(CompleteFields())
            .Method("OnGetX2ButtonClick", &LevelCompleteScreen::OnGetX2ButtonClick)
            .Method("OnInactiveAdvertButtonClick", &LevelCompleteScreen::OnInactiveAdvertButtonClick)
            .Method("OnNextButtonClick", &LevelCompleteScreen::OnNextButtonClick)
            .Method("ShowMainPanel", &LevelCompleteScreen::ShowMainPanel);
        // Revive is left out because it is no button handler: it receives the advert's answer
        // through RequestRewardedAd.
        ComponentRegistry::Register<LevelFailedScreen>("LevelFailedScreen")
            .WithFields(FailedFields())
            .Method("OnReviveButtonClick", &LevelFailedScreen::OnReviveButtonClick)
            .Method("OnInactiveAdvertButtonClick", &LevelFailedScreen::OnInactiveAdvertButtonClick)
            .Method("OnNoThanksButtonClick", &LevelFailedScreen::OnNoThanksButtonClick)
            .Method("OnRestartButtonClick", &LevelFailedScreen::OnRestartButtonClick);
        ComponentRegistry::Register<RateUsPopup>("RateUsPopup")
            .WithFields(RateUsFields())
            .Method("OnStarButtonClick", &RateUsPopup::OnStarButtonClick)
            .Method("OnActiveRateUsButtonClick", &RateUsPopup::OnActiveRateUsButtonClick)
            .Method("OnInactiveRateUsButtonClick", &RateUsPopup::OnInactiveRateUsButtonClick)
            .Method("OnClosePopupButtonClick", &RateUsPopup::OnClosePopupButtonClick);
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::UI
