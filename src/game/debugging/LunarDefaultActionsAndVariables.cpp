/*
 * Fills the debug console with its buttons and values and turns their use into game actions. Most
 * handlers only publish an event on the bus, so the console needs no knowledge of who reacts; the
 * reset button and the money value call their managers directly. Initialize registers everything
 * on the current console, and ResetStatics clears that console again.
 */
#include "game/debugging/LunarDefaultActionsAndVariables.h"
#include "framework/bus/PubSubManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "framework/save/SaveManager.h"
#include "game/events/BusEvents.h"
#include "platform/app/Application.h"
#include "platform/services/console/DebugConsole.h"

#include <string>
#include <vector>

namespace Vantor::Scripts::Systems::Debugging {
namespace {
namespace Events = Quillo::Scripts::Game::Events;
namespace Tasks = Quillo::Scripts::Game::Tasks;
using PubSub::PubSubManager;

// The name at position i belongs to the enumerator with value i, which lets the handler below cast
// the chosen list index straight back to the enum. This needs the enum's values to run from 0
// without gaps.
std::vector<std::string> TaskTypeNames() {
    std::vector<std::string> names;
    for (int i = 0; i < Tasks::DailyTaskTypeCount; ++i) names.emplace_back(Tasks::ToString(static_cast<Tasks::DailyTaskType>(i)));
    return names;
}
}  // namespace

void LunarDefaultActionsAndVariables::Initialize() {
    Engine::DebugConsole& console = Engine::DebugConsole::Current();
    console.RegisterAction("Reset Game (Restart Required)", [] {
        // The saved values are deleted before quitting; the running game still holds the old ones
        // in memory, hence the restart.
        Save::SaveManager::DeleteAll();
        Engine::Application::Quit();
    });
    console.RegisterAction("Unlock All Skins", [] { PubSubManager::Publish(Events::UnlockAllSkinsEvent{}); });
    console.RegisterAction("Activate/Deactivate UI", [] { PubSubManager::Publish(Events::ActivateDeactivateUIEvent{}); });
    console.RegisterAction("On/Off Daily Task Debug", [] { PubSubManager::Publish(Events::ActivateDailyTaskDebug{}); });
    console.RegisterAction("On/Off Analitics Debug", [] { PubSubManager::Publish(Events::ActivateAnalyticsDebug{}); });
    console.RegisterAction("On/Off Notifications Debug", [] { PubSubManager::Publish(Events::ActivateNotificationsDebug{}); });

    // Money adds the value to the balance; it does not set the balance.
    console.RegisterInt(MoneyAmount, 0).onChanged.Add(Engine::HandlerKey::Token(MoneyAmount, 0), [](int v) {
        // With a balance of 100, entering 50 gives 150 and entering -30 gives 70.
        Currency::GameCurrencyManager::SetCurrencyAmount(Currency::GameCurrencyManager::CurrencyAmount() + static_cast<float>(v));
    });
    console.RegisterInt(Level, 0).onChanged.Add(Engine::HandlerKey::Token(Level, 0), [](int v) {
        PubSubManager::Publish(Events::LevelSetEvent{v});
    });
    console.RegisterInt(SpecialRope, 0).onChanged.Add(Engine::HandlerKey::Token(SpecialRope, 0), [](int v) {
        Events::SpecialRopeSetEvent e;
        e.Rope = v;
        PubSubManager::Publish(e);
    });
    // The list shows CompleteLevel from the start; choosing the task shown must use it too,
    // so every choice acts, not only a change.
    console.RegisterEnum(DailyTask, TaskTypeNames(), 0).onChosen.Add(Engine::HandlerKey::Token(DailyTask, 0), [](int v) {
        Events::UseDailyTaskEvent e;
        e.DailyTaskType = static_cast<Tasks::DailyTaskType>(v);
        PubSubManager::Publish(e);
    });
    // The index is passed on unchecked; EnemyController ignores one that is outside its skin list.
    console.RegisterInt(EnemySkin, 0).onChanged.Add(Engine::HandlerKey::Token(EnemySkin, 0), [](int v) {
        Events::UseEnemySkinsEvent e;
        e.Index = v;
        PubSubManager::Publish(e);
    });
}

// A new process starts with an empty console.
void LunarDefaultActionsAndVariables::ResetStatics() { Engine::DebugConsole::Current().Clear(); }

}  // namespace Vantor::Scripts::Systems::Debugging
