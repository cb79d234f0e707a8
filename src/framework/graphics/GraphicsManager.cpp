#include "framework/graphics/GraphicsManager.h"
#include "framework/core/VantorResourcesPaths.h"
#include "platform/app/Application.h"
#include "platform/app/QualitySettings.h"
#include "platform/app/SystemInfo.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace Vantor::Scripts::Systems::Graphics {

const GraphicsQualitySettings* GraphicsManager::PickTier(const std::vector<const GraphicsQualitySettings*>& tiers,
                                                        int memoryMegabytes) {
    for (auto it = tiers.rbegin(); it != tiers.rend(); ++it)
        if ((*it)->memoryTreshold < memoryMegabytes) return *it;
    return nullptr;
}

void GraphicsManager::Initialize() {
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    if (Engine::Application::platform() == Engine::RuntimePlatform::Android) {
        auto tiers = Engine::Resources::LoadAll<GraphicsQualitySettings>(std::string(Core::VantorResourcesPaths::GraphicsSettings) + "/*");
        if (!tiers.ok()) Engine::Log::Error(tiers.error);
        if (const GraphicsQualitySettings* t = PickTier(tiers.value, Engine::SystemInfo::systemMemorySize())) {
            Engine::Application::SetTargetFrameRate(t->targetFrameRate);
            Engine::QualitySettings::SetQualityLevel(t->qualityLevel, true);
            Engine::Screen::SetResolution(Engine::Screen::width() * t->resolutionScale / 100,
                                          Engine::Screen::height() * t->resolutionScale / 100, true);
        }
    } else {
        Engine::Application::SetTargetFrameRate(60);
    }
    Engine::QualitySettings::SetVSyncCount(0);
}

void GraphicsManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Graphics
