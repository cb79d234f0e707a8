#pragma once
#include "framework/graphics/GraphicsQualitySettings.h"

#include <string>
#include <vector>

namespace Vantor::Scripts::Systems::Graphics {

// Frame rate, quality and resolution by the device's memory; the screen never sleeps. On
// a desktop whose GL is a software rasteriser (llvmpipe and kin) the 3D scene is drawn at
// the lowest tier's resolution scale (Screen::SetRenderScale), the interface at full size.
class GraphicsManager {
public:
    static void Initialize();
    static void ResetStatics();
    // The tier a device with this much memory gets (null: none qualifies).
    static const GraphicsQualitySettings* PickTier(const std::vector<const GraphicsQualitySettings*>& tiers, int memoryMegabytes);
    // Whether a GL renderer string names a CPU rasteriser.
    static bool IsSoftwareRasteriser(const std::string& deviceName);
};

}  // namespace Vantor::Scripts::Systems::Graphics
