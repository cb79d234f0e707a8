#pragma once
#include "framework/graphics/GraphicsQualitySettings.h"

#include <vector>

namespace Vantor::Scripts::Systems::Graphics {

// Frame rate, quality and resolution by the device's memory; the screen never sleeps.
class GraphicsManager {
public:
    static void Initialize();
    static void ResetStatics();
    // The tier a device with this much memory gets (null: none qualifies).
    static const GraphicsQualitySettings* PickTier(const std::vector<const GraphicsQualitySettings*>& tiers, int memoryMegabytes);
};

}  // namespace Vantor::Scripts::Systems::Graphics
