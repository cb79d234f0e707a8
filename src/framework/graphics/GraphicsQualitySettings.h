#pragma once
#include "platform/assets/Fields.h"

namespace Vantor::Scripts::Systems::Graphics {

// One quality tier, a settings asset under "Graphics System": applied on phones whose
// memory is above its threshold, and on desktops by their GL device.
struct GraphicsQualitySettings {
    int memoryTreshold = 0;   // megabytes
    int targetFrameRate = 60;
    int resolutionScale = 100;  // percent of the screen's resolution (phones)
    int qualityLevel = 0;
    // Percent of the game's resolution the 3D scene is drawn at; the interface stays at
    // full resolution. The scene's pixels are what a weak GPU pays for.
    int renderScale = 100;
    static const Engine::FieldTable<GraphicsQualitySettings>& Fields();
};

}  // namespace Vantor::Scripts::Systems::Graphics
