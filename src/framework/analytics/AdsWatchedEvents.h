#pragma once
// Milestones of watched rewarded adverts: the count reached within the first day (d0) or
// the first week (d7) after the first launch.
#include "framework/analytics/IAnalyticsEvent.h"

namespace Vantor::Scripts::Systems::Analytics {

class AdsWatchedD0C8 : public NamedAnalyticsEvent<"ads_watched_d0_8", IFirebaseEvent, IAppsFlyerEvent> {};
class AdsWatchedD0C15 : public NamedAnalyticsEvent<"ads_watched_d0_15", IFirebaseEvent, IAppsFlyerEvent> {};
class AdsWatchedD0C20 : public NamedAnalyticsEvent<"ads_watched_d0_20", IFirebaseEvent, IAppsFlyerEvent> {};
class AdsWatchedD7C10 : public NamedAnalyticsEvent<"ads_watched_d7_10", IFirebaseEvent, IAppsFlyerEvent> {};
class AdsWatchedD7C20 : public NamedAnalyticsEvent<"ads_watched_d7_20", IFirebaseEvent, IAppsFlyerEvent> {};
class AdsWatchedD7C30 : public NamedAnalyticsEvent<"ads_watched_d7_30", IFirebaseEvent, IAppsFlyerEvent> {};

}  // namespace Vantor::Scripts::Systems::Analytics
