#pragma once
// Pictures of a level's location for authors, without playing it: the whole location seen
// from straight above (the path of platforms running up the picture) and the player's own
// view from the start, as the menu shows it, both drawn by the game's renderer.
#include <string>

namespace Sandbox {

struct OverviewOptions {
    int level = 1;
    std::string outDir = ".";
    int settleFrames = 90;  // frames run before the pictures, so robots stand and effects settle
};

// Writes "<outDir>/level_<N>_top.png" and "<outDir>/level_<N>_start.png"; prints one JSON
// line naming the location and the files. Returns the exit code (0 when both were written).
int RunLocationOverview(const OverviewOptions& options);

}  // namespace Sandbox
