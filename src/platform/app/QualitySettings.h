#pragma once
// Quality level and vertical sync. The app applies vSyncCount to the window's swap
// interval; the level is kept for the game to read (the renderer has no costly options).
#include "platform/core/Event.h"

#include <string>
#include <vector>

namespace Engine {

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel() { return level_; }
    // Clamped to the named levels.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static int vSyncCount() { return vSync_; }
    // 0 off, 1..4 swaps per frame; clamped.
    static void SetVSyncCount(int count);
    static inline Event<int> qualityLevelChanged;
    static void Reset();

private:
    static inline int level_ = 3;
    static inline int vSync_ = 1;
};

}  // namespace Engine
