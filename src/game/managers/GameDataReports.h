#pragma once
// Where progression's news goes: daily task reports to the daily tasks' event table, and
// analytics events to the analytics hub. Listeners (the automation trace, tests) hear a
// copy of each, after it was handed on.
#include "framework/analytics/AnalyticsManager.h"
#include "game/FrameworkNames.h"
#include "game/data/DailyTaskType.h"
#include "platform/core/Event.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Quillo::Scripts::Game::Managers {

// An analytics event as sent: its name and its parameters as JSON.
struct AnalyticsEventRecord {
    std::string name;           // "rate_us"
    nlohmann::json parameters;  // {"rate_result": 5, "show_reason": "new_player"}
};

class GameDataReports {
public:
    static void ReportTask(Tasks::DailyTaskType type, int amount);

    // T is the event's record type (game/analytics/AnalyticsEvents.h).
    template <class T>
    static void SendAnalytics(const T& event) {
        Systems::Analytics::AnalyticsManager::SendEvent(event);
        OnAnalyticsSent.Invoke(
            {event.GetEventName(), Systems::Analytics::ToJson(event.GetEventParameters())});
    }

    static inline Engine::Event<Tasks::DailyTaskType, int> OnTaskReported;
    static inline Engine::Event<const AnalyticsEventRecord&> OnAnalyticsSent;
};

}  // namespace Quillo::Scripts::Game::Managers
