/*
 * Lists the tier's fields by name, tying each name to the member that holds its value.
 */
#include "framework/graphics/GraphicsQualitySettings.h"
#include "platform/assets/FieldReaders.h"

namespace Vantor::Scripts::Systems::Graphics {

// The table is built on the first call and shared afterwards. A new tier field needs a row here as
// well as a member.
const Engine::FieldTable<GraphicsQualitySettings>& GraphicsQualitySettings::Fields() {
    static const Engine::FieldTable<GraphicsQualitySettings> t{
        {"memoryTreshold", &GraphicsQualitySettings::memoryTreshold},
        {"targetFrameRate", &GraphicsQualitySettings::targetFrameRate},
        {"resolutionScale", &GraphicsQualitySettings::resolutionScale},
        {"qualityLevel", &GraphicsQualitySettings::qualityLevel},
        {"renderScale", &GraphicsQualitySettings::renderScale}};
    return t;
}

}  // namespace Vantor::Scripts::Systems::Graphics
