/*
 * Keeps the quality level and the vertical sync count within their ranges and reports changes of
 * level.
 */
#include "platform/app/QualitySettings.h"

#include <algorithm>

namespace Engine {

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return n;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    // With six names, 9 becomes 5 and -2 becomes 0; an unchanged level raises no event.
    const int clamped = std::clamp(index, 0, static_cast<int>(names().size()) - 1);
    if (clamped == level_) return;
    level_ = clamped;
    qualityLevelChanged.Invoke(level_);
}

void QualitySettings::SetVSyncCount(int count) { vSync_ = std::clamp(count, 0, 4); }

// Raises no event, even if the level changes.
void QualitySettings::Reset() {
    level_ = 3;
    vSync_ = 1;
}

}  // namespace Engine
