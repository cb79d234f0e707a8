#include "framework/graphics/GraphicsManager.h"
#include "framework/core/VantorResourcesPaths.h"
#include "platform/app/AppHooks.h"
#include "platform/app/Application.h"
#include "platform/app/QualitySettings.h"
#include "platform/app/SystemInfo.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"

#include <array>
#include <string_view>

namespace Vantor::Scripts::Systems::Graphics {

namespace {

std::vector<const GraphicsQualitySettings*> LoadTiers() {
    auto tiers = Engine::Resources::LoadAll<GraphicsQualitySettings>(std::string(Core::VantorResourcesPaths::GraphicsSettings) + "/*");
    if (!tiers.ok()) Engine::Log::Error(tiers.error);
    return tiers.value;
}

int g_windowHook = 0;  // its address keys the window handler
Engine::HandlerKey WindowHookKey() { return Engine::HandlerKey::Token(&g_windowHook, 0); }

// Once the window exists its GL device is known: a software rasteriser is the weakest
// device the game meets, so it draws its scene at the lowest tier's scale.
void OnWindowCreated(void*, void*) {
    float scale = 1.f;
    if (GraphicsManager::IsSoftwareRasteriser(Engine::SystemInfo::graphicsDeviceName())) {
        const auto tiers = LoadTiers();
        if (!tiers.empty()) scale = static_cast<float>(tiers.front()->resolutionScale) / 100.f;
    }
    Engine::Screen::SetRenderScale(scale);
}

}  // namespace

const GraphicsQualitySettings* GraphicsManager::PickTier(const std::vector<const GraphicsQualitySettings*>& tiers,
                                                        int memoryMegabytes) {
    for (auto it = tiers.rbegin(); it != tiers.rend(); ++it)
        if ((*it)->memoryTreshold < memoryMegabytes) return *it;
    return nullptr;
}

bool GraphicsManager::IsSoftwareRasteriser(const std::string& deviceName) {
    static constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer",
                                                               "Microsoft Basic Render"};
    for (std::string_view s : kSoftware)
        if (deviceName.find(s) != std::string::npos) return true;
    return false;
}

void GraphicsManager::Initialize() {
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    if (Engine::Application::platform() == Engine::RuntimePlatform::Android) {
        if (const GraphicsQualitySettings* t = PickTier(LoadTiers(), Engine::SystemInfo::systemMemorySize())) {
            Engine::Application::SetTargetFrameRate(t->targetFrameRate);
            Engine::QualitySettings::SetQualityLevel(t->qualityLevel, true);
            Engine::Screen::SetResolution(Engine::Screen::width() * t->resolutionScale / 100,
                                          Engine::Screen::height() * t->resolutionScale / 100, true);
        }
    } else {
        Engine::Application::SetTargetFrameRate(60);
        // The tiers are read only if a window opens: headless runs never draw.
        Engine::AppHooks::windowCreated.Remove(WindowHookKey());
        Engine::AppHooks::windowCreated.Add(WindowHookKey(), &OnWindowCreated);
    }
    Engine::QualitySettings::SetVSyncCount(0);
}

void GraphicsManager::ResetStatics() {
    Engine::AppHooks::windowCreated.Remove(WindowHookKey());
    Engine::Screen::SetRenderScale(1.f);
}

}  // namespace Vantor::Scripts::Systems::Graphics
