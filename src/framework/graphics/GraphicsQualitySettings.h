#pragma once
#include "platform/assets/Fields.h"

namespace Vantor::Scripts::Systems::Graphics {

// One quality tier, a settings asset under "Graphics System": applied on phones whose
// memory is above its threshold.
struct GraphicsQualitySettings {
    int memoryTreshold = 0;   // megabytes
    int targetFrameRate = 60;
    int resolutionScale = 100;  // percent
    int qualityLevel = 0;
    static const Engine::FieldTable<GraphicsQualitySettings>& Fields();
};

}  // namespace Vantor::Scripts::Systems::Graphics
