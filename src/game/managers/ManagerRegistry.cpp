#include "game/managers/ManagerRegistry.h"

#include "framework/advertising/AdvertisingManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AppMetricaManager.h"
#include "framework/analytics/AppsFlyerManager.h"
#include "framework/analytics/FacebookManager.h"
#include "framework/analytics/FirebaseAnalyticsManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/bus/PubSubManager.h"
#include "framework/creative/CreativeManager.h"
#include "framework/currency/GameCurrencyManager.h"
#include "game/debugging/LunarDefaultActionsAndVariables.h"
#include "framework/fade/FadeGameManager.h"
#include "framework/graphics/GraphicsManager.h"
#include "framework/input/InputManager.h"
#include "framework/notifications/LocalNotificationsManager.h"
#include "framework/offline/OfflineManager.h"
#include "framework/pooling/PoolingManager.h"
#include "framework/score/ScoreManager.h"
#include "framework/state/GameStateManager.h"
#include "framework/storereview/StoreReviewManager.h"
#include "framework/upgrades/UpgradesManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/managers/GameDataManager.h"
#include "game/managers/SpecialAnalyticsManager.h"
#include "game/notifications/GameNotificationsManager.h"
#include "game/reward/DailyRewardManager.h"
#include "game/tasks/DailyTasksEventsManager.h"
#include "game/tasks/DailyTasksManager.h"

namespace Quillo::Scripts::Game::Managers {

namespace VS = Vantor::Scripts::Systems;
using VS::Core::InvokeOnAppLaunch;

#define QUILLO_MANAGER(Type, ...) \
    InvokeOnAppLaunch { #Type, {__VA_ARGS__}, &Type::Initialize, &Type::ResetStatics }

std::vector<InvokeOnAppLaunch> ManagerRegistry::Declarations() {
    using namespace VS::Advertising;
    using namespace VS::Analytics;
    using namespace VS::Audio;
    using namespace VS::PubSub;
    using namespace VS::Creative;
    using namespace VS::Currency;
    using namespace VS::Debugging;
    using namespace VS::Fade;
    using namespace VS::Graphics;
    using namespace VS::Input;
    using namespace VS::Notifications;
    using namespace VS::Offline;
    using namespace VS::Pooling;
    using namespace VS::Score;
    using namespace VS::StoreReview;
    using namespace VS::Upgrades;
    using namespace VS::Vibration;
    std::vector<InvokeOnAppLaunch> rows = {
        QUILLO_MANAGER(Notifications::GameNotificationsManager, "LocalNotificationsManager", "OfflineManager"),
        QUILLO_MANAGER(GameDataManager),
        QUILLO_MANAGER(SpecialAnalyticsManager, "AnalyticsManager"),
        QUILLO_MANAGER(Tasks::DailyTasksEventsManager),
        QUILLO_MANAGER(Tasks::DailyTasksManager, "GameDataManager"),
        QUILLO_MANAGER(Reward::DailyRewardManager, "GameDataManager"),
        QUILLO_MANAGER(VibrationManager, "PubSubManager"),
        QUILLO_MANAGER(UpgradesManager),
        QUILLO_MANAGER(StoreReviewManager),
        QUILLO_MANAGER(ScoreManager),
        QUILLO_MANAGER(PubSubManager),
        QUILLO_MANAGER(PoolingManager),
        QUILLO_MANAGER(OfflineManager),
        QUILLO_MANAGER(LocalNotificationsManager),
        QUILLO_MANAGER(InputManager),
        QUILLO_MANAGER(GraphicsManager),
        QUILLO_MANAGER(FadeGameManager, "PubSubManager"),
        QUILLO_MANAGER(GameCurrencyManager, "PubSubManager", "OfflineManager"),
        QUILLO_MANAGER(CreativeManager, "InputManager"),
        QUILLO_MANAGER(LunarDefaultActionsAndVariables, "InputManager"),
        QUILLO_MANAGER(AudioManager, "PubSubManager"),
        QUILLO_MANAGER(AnalyticsManager),
        QUILLO_MANAGER(AppMetricaManager, "AnalyticsManager"),
        QUILLO_MANAGER(AppsFlyerManager),
        QUILLO_MANAGER(FacebookManager),
        QUILLO_MANAGER(FirebaseAnalyticsManager, "AnalyticsManager"),
        QUILLO_MANAGER(AdvertisingManager, "PubSubManager", "GameDataManager", "AppsFlyerManager"),
    };
    // Row names are the type names without namespace.
    for (auto& r : rows)
        if (auto p = r.Manager.rfind("::"); p != std::string::npos) r.Manager = r.Manager.substr(p + 2);
    return rows;
}

#undef QUILLO_MANAGER

}  // namespace Quillo::Scripts::Game::Managers
