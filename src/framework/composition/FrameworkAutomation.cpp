/*
 * Exposes the running game to the automation protocol. State fields are registered as functions,
 * so a value is read from the managers, the world or the save store when its function is called,
 * while state changes are pushed out as events.
 */
#include "framework/composition/FrameworkAutomation.h"
#include "framework/advertising/AdvertisingAutomation.h"
#include "framework/composition/AppProcess.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/notifications/NotificationsAutomation.h"
#include "framework/save/SaveManager.h"
#include "framework/screens/UIScreen.h"
#include "framework/state/GameStateManager.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/automation/Automation.h"
#include "platform/core/GameObject.h"

namespace Vantor::Scripts::Systems::Core {
namespace {
using Json = Engine::Automation::Json;

void AnnounceState(State::GameState s) { Engine::Automation::Event("state", {{"value", State::ToString(s)}}); }

Json ActiveScreens() {
    Json list = Json::array();
    Engine::World* w = Engine::Automation::TargetWorld();
    // With no world to search, the field is an empty list.
    if (!w) return list;
    for (UI::UIScreen* s : w->FindObjectsOfType<UI::UIScreen>(false))
        list.push_back(Engine::ComponentRegistry::TypeNameOf(s));
    return list;
}
}  // namespace

void RegisterFrameworkAutomation() {
    Engine::Automation::RegisterStateField("gameState", [] { return Json(State::ToString(State::GameStateManager::CurrentState())); });
    Engine::Automation::RegisterStateField("money", [] { return Json(Currency::GameCurrencyManager::CurrencyAmount()); });
    Engine::Automation::RegisterStateField("screens", [] { return ActiveScreens(); });
    Engine::Automation::RegisterStateField("saves", [] {
        // Before the save store is opened, or after it closes, the field is an empty object.
        return Save::SaveManager::IsOpen() ? Save::SaveManager::Store().Snapshot() : Json::object();
    });
    Advertising::RegisterAdvertisingAutomation();
    Notifications::RegisterNotificationsAutomation();
    // The state manager's handlers are reset when the process ends, so the announcer goes
    // on again after every launch. Register before the first launch.
    const auto key = Engine::HandlerKey::Of(nullptr, &AnnounceState);
    // The key comes from AnnounceState, not from the lambda, which gives repeat calls something
    // stable to test: a second call finds it and adds nothing.
    if (!AppProcess::AfterLaunch().Contains(key))
        AppProcess::AfterLaunch().Add(key, [] { State::GameStateManager::OnGameStateChange.Add(&AnnounceState); });
}

}  // namespace Vantor::Scripts::Systems::Core
