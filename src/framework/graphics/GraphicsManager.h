#pragma once
#include "framework/graphics/GraphicsQualitySettings.h"

#include <string>
#include <vector>

namespace Vantor::Scripts::Systems::Graphics {

// Frame rate, quality and resolution by the device's memory; the screen never sleeps. The
// chosen tier also sets the render scale (Screen::SetRenderScale): the share of the game's
// resolution the 3D scene is drawn at, the interface staying at full size. On a desktop the
// tier follows the GL device once the window exists: a software rasteriser (llvmpipe and
// kin) gets the lowest tier, a GPU the highest. The debugging settings' `graphicsTier`
// (1 = the first tier file, 0 = by the device) overrides the choice everywhere.
class GraphicsManager {
public:
    static void Initialize();
    static void ResetStatics();
    // The tier a device with this much memory gets (null: none qualifies).
    static const GraphicsQualitySettings* PickTier(const std::vector<const GraphicsQualitySettings*>& tiers, int memoryMegabytes);
    // The tier a desktop window on this GL device gets (null only without tiers).
    static const GraphicsQualitySettings* PickDesktopTier(const std::vector<const GraphicsQualitySettings*>& tiers,
                                                          const std::string& deviceName);
    // The tier numbered `tier` (1-based, as the override names them); null when out of range.
    static const GraphicsQualitySettings* TierNumber(const std::vector<const GraphicsQualitySettings*>& tiers, int tier);
    // A tier's render scale as a fraction (1 without a tier).
    static float RenderScaleOf(const GraphicsQualitySettings* tier);
    // Whether a GL renderer string names a CPU rasteriser.
    static bool IsSoftwareRasteriser(const std::string& deviceName);

    // The applied tier's number (1-based), 0 before one is applied or when none qualified.
    static int currentTier() { return currentTier_; }
    // For benches and tests: overrides the tier as the debugging settings' `graphicsTier`
    // does (0 gives the choice back to the settings and the device).
    static void SetTierOverride(int tier) { tierOverride_ = tier; }
    static int tierOverride() { return tierOverride_; }

private:
    static void OnWindowCreated(void*, void*);
    static inline int currentTier_ = 0;
    static inline int tierOverride_ = 0;
};

}  // namespace Vantor::Scripts::Systems::Graphics
