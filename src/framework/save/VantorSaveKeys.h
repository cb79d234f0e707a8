#pragma once
// Key texts of the framework's own saved values. Prefix keys are followed by an
// upgrade's own key.

namespace Vantor::Scripts::Systems::Save {

struct VantorSaveKeys {
    static constexpr const char* Score = "VT_S";
    static constexpr const char* Highscore = "VT_H";
    static constexpr const char* IsMuted = "VT_M";
    static constexpr const char* IsVibrationOn = "VT_V";
    static constexpr const char* CurrencyAmount = "VT_CA";
    static constexpr const char* CurrentRankIndex = "VT_CRI";
    static constexpr const char* CurrentRankPoints = "VT_CRP";
    static constexpr const char* LastStoreReviewDisplayTime = "VT_LSRDT";
    static constexpr const char* UpgradePrefix = "VT_UP_";
    static constexpr const char* UpgradeLockedStatePrefix = "VT_UPLS_";
    static constexpr const char* LastTimeOnlineEarnings = "VT_LTOE";
    static constexpr const char* LastTimeOnline = "VT_LTO";
};

}  // namespace Vantor::Scripts::Systems::Save
