/*
 * Builds the table of launch rows for the framework's managers: a row holds the type name as text,
 * the names that must launch before it, and pointers to its static Initialize and ResetStatics.
 * Nothing is launched here. VantorCore sorts the rows given to SetRegistry, runs their Initialize,
 * and calls ResetStatics before a relaunch. Dependencies are matched by comparing strings with row
 * names, so a misspelled one still compiles but orders nothing.
 */
#include "framework/composition/FrameworkManagers.h"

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
#include "framework/fade/FadeGameManager.h"
#include "framework/graphics/GraphicsManager.h"
#include "framework/input/InputManager.h"
#include "framework/notifications/LocalNotificationsManager.h"
#include "framework/offline/OfflineManager.h"
#include "framework/pooling/PoolingManager.h"
#include "framework/score/ScoreManager.h"
#include "framework/storereview/StoreReviewManager.h"
#include "framework/upgrades/UpgradesManager.h"
#include "framework/vibration/VibrationManager.h"

namespace Vantor::Scripts::Systems::Core {

// #Type turns the argument into text exactly as written, so pass the bare type name:
// Audio::AudioManager would produce a name that the dependency string "AudioManager" does not
// match. Without further arguments the braces stay empty and the row has no dependencies.
#define VANTOR_MANAGER(Type, ...) \
    InvokeOnAppLaunch { #Type, {__VA_ARGS__}, &Type::Initialize, &Type::ResetStatics }

std::vector<InvokeOnAppLaunch> FrameworkManagers::Declarations() {
    namespace VS = Vantor::Scripts::Systems;
    using namespace VS::Advertising;
    using namespace VS::Analytics;
    using namespace VS::Audio;
    using namespace VS::PubSub;
    using namespace VS::Creative;
    using namespace VS::Currency;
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
    // A dependency may stand below the row that names it: VibrationManager is first here, yet the
    // ordering swaps it with PubSubManager, five rows down at index 4. GameDataManager has no row
    // in this list, so that name takes effect only once a registry includes one.
    std::vector<InvokeOnAppLaunch> rows = {
        VANTOR_MANAGER(VibrationManager, "PubSubManager"),
        VANTOR_MANAGER(UpgradesManager),
        VANTOR_MANAGER(StoreReviewManager),
        VANTOR_MANAGER(ScoreManager),
        VANTOR_MANAGER(PubSubManager),
        VANTOR_MANAGER(PoolingManager),
        VANTOR_MANAGER(OfflineManager),
        VANTOR_MANAGER(LocalNotificationsManager),
        VANTOR_MANAGER(InputManager),
        VANTOR_MANAGER(GraphicsManager),
        VANTOR_MANAGER(FadeGameManager, "PubSubManager"),
        VANTOR_MANAGER(GameCurrencyManager, "PubSubManager", "OfflineManager"),
        VANTOR_MANAGER(CreativeManager, "InputManager"),
        VANTOR_MANAGER(AudioManager, "PubSubManager"),
        VANTOR_MANAGER(AnalyticsManager),
        VANTOR_MANAGER(AppMetricaManager, "AnalyticsManager"),
        VANTOR_MANAGER(AppsFlyerManager),
        VANTOR_MANAGER(FacebookManager),
        VANTOR_MANAGER(FirebaseAnalyticsManager, "AnalyticsManager"),
        VANTOR_MANAGER(AdvertisingManager, "PubSubManager", "GameDataManager", "AppsFlyerManager"),
    };
    return rows;
}

#undef VANTOR_MANAGER

}  // namespace Vantor::Scripts::Systems::Core
