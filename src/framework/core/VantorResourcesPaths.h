/*
 * Gathers the path strings that managers hand to the resource loader, so that a moved asset is
 * changed in one place.
 */
#pragma once

namespace Vantor::Scripts::Systems::Core {

// Resource paths of the framework's settings assets.
struct VantorResourcesPaths {
    static constexpr const char* PoolingSettings = "Pooling System/Settings";
    static constexpr const char* UpgradeSystemSettings = "Upgrades System/Settings";
    static constexpr const char* StoreReviewSettings = "Store Review System/Settings";
    static constexpr const char* GameCurrencySettings = "Game Currency System/Settings";
    static constexpr const char* OfflineSettings = "Offline System/Settings";
    static constexpr const char* AdvertisingSettings = "Advertising System/Settings";
    // FadeGameManager loads this one as an object template, not as a settings struct.
    static constexpr const char* GameFadeUI = "Game Fade System/Game Fade UI";
    static constexpr const char* AnalyticsSettings = "Analytics System/Settings";
    // Has no "/Settings" part: DebuggingSettings counts graphics tiers as files of this path,
    // starting at 1.
    static constexpr const char* GraphicsSettings = "Graphics System";
};

}  // namespace Vantor::Scripts::Systems::Core
