/*
 * Picks a quality tier and applies it to the engine. On Android Initialize does so at once from
 * the device's memory; elsewhere it only hooks window creation, and OnWindowCreated chooses by the
 * GL device's name. On both paths a tier requested by hand comes before the automatic choice, and
 * currentTier_ records the result. The pickers depend on list order, with the weakest tier first
 * and the strongest last.
 */
#include "framework/graphics/GraphicsManager.h"
#include "framework/core/Settings.h"
#include "framework/core/VantorResourcesPaths.h"
#include "framework/debugging/DebuggingManager.h"
#include "framework/debugging/DebuggingSettings.h"
#include "platform/app/AppHooks.h"
#include "platform/app/Application.h"
#include "platform/app/QualitySettings.h"
#include "platform/app/SystemInfo.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Vantor::Scripts::Systems::Graphics {

namespace {

// A load error is logged but does not stop the caller, which gets whatever value came back. An
// empty list is fine: the pickers then return null and the render scale falls back to 1.
std::vector<const GraphicsQualitySettings*> LoadTiers() {
    auto tiers = Engine::Resources::LoadAll<GraphicsQualitySettings>(std::string(Core::VantorResourcesPaths::GraphicsSettings) + "/*");
    if (!tiers.ok()) Engine::Log::Error(tiers.error);
    return tiers.value;
}

// The tier asked for by hand (the bench's or test's override first, then the debugging
// settings), or 0 for the device's own.
int RequestedTier(std::size_t tierCount) {
    // Zero means "no request" at both sources, so the settings are read only when no override is
    // set.
    int tier = GraphicsManager::tierOverride();
    std::string from = "the tier override";
    if (tier == 0) {
        tier = Core::LoadSettings<Debugging::DebuggingSettings>(Debugging::DebuggingManager::SettingsPath).graphicsTier;
        from = std::string(Debugging::DebuggingManager::SettingsPath) + ": graphicsTier";
    }
    if (tier == 0) return 0;
    // The negative test comes first because a negative number cast to size_t would turn into a
    // huge one. With three tiers, 1 to 3 pass, while 4 or -1 is logged and treated as no request.
    if (tier < 0 || static_cast<std::size_t>(tier) > tierCount) {
        Engine::Log::Error(from + " " + std::to_string(tier) + " is not a tier (1 to " + std::to_string(tierCount) +
                           ", or 0 for the device's own); the device's tier is used");
        return 0;
    }
    return tier;
}

// The inverse of TierNumber: the first tier gives 1, and null gives 0. It compares pointers, so
// the tier must come from this same list.
int NumberOf(const std::vector<const GraphicsQualitySettings*>& tiers, const GraphicsQualitySettings* t) {
    const auto it = std::find(tiers.begin(), tiers.end(), t);
    return it == tiers.end() ? 0 : static_cast<int>(it - tiers.begin()) + 1;
}

int g_windowHook = 0;  // its address keys the window handler
Engine::HandlerKey WindowHookKey() { return Engine::HandlerKey::Token(&g_windowHook, 0); }

}  // namespace

// Once the window exists its GL device is known, and with it the desktop's tier.
void GraphicsManager::OnWindowCreated(void*, void*) {
    const auto tiers = LoadTiers();
    const int requested = RequestedTier(tiers.size());
    // RequestedTier has already checked the number against this list, so a nonzero request does
    // find its tier.
    const GraphicsQualitySettings* t = requested ? TierNumber(tiers, requested) : PickDesktopTier(tiers, Engine::SystemInfo::graphicsDeviceName());
    if (t) Engine::QualitySettings::SetQualityLevel(t->qualityLevel, true);
    // Also runs without a tier, which sets the scale to 1. The tier's targetFrameRate and
    // resolutionScale are not applied on this path.
    Engine::Screen::SetRenderScale(RenderScaleOf(t));
    currentTier_ = NumberOf(tiers, t);
}

const GraphicsQualitySettings* GraphicsManager::PickTier(const std::vector<const GraphicsQualitySettings*>& tiers,
                                                        int memoryMegabytes) {
    // Walks from the strongest tier down and takes the first whose threshold lies strictly below
    // the memory. With thresholds 0, 3000 and 6000, a device with 4000 gets the second tier, and
    // one with exactly 3000 gets the first. The list must run in ascending order of threshold for
    // this to find the best match.
    for (auto it = tiers.rbegin(); it != tiers.rend(); ++it)
        if ((*it)->memoryTreshold < memoryMegabytes) return *it;
    return nullptr;
}

const GraphicsQualitySettings* GraphicsManager::PickDesktopTier(const std::vector<const GraphicsQualitySettings*>& tiers,
                                                               const std::string& deviceName) {
    // front() and back() are undefined on an empty vector.
    if (tiers.empty()) return nullptr;
    // A CPU drawing the picture is the weakest device the game meets; desktop GPUs are not.
    return IsSoftwareRasteriser(deviceName) ? tiers.front() : tiers.back();
}

const GraphicsQualitySettings* GraphicsManager::TierNumber(const std::vector<const GraphicsQualitySettings*>& tiers, int tier) {
    if (tier < 1 || static_cast<std::size_t>(tier) > tiers.size()) return nullptr;
    return tiers[static_cast<std::size_t>(tier - 1)];
}

float GraphicsManager::RenderScaleOf(const GraphicsQualitySettings* tier) {
    return tier ? static_cast<float>(tier->renderScale) / 100.f : 1.f;
}

bool GraphicsManager::IsSoftwareRasteriser(const std::string& deviceName) {
    // Matched as case-sensitive substrings, since a renderer string usually carries more than the
    // bare name, such as version or driver details.
    static constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer",
                                                               "Microsoft Basic Render"};
    for (std::string_view s : kSoftware)
        if (deviceName.find(s) != std::string::npos) return true;
    return false;
}

void GraphicsManager::Initialize() {
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    if (Engine::Application::platform() == Engine::RuntimePlatform::Android) {
        const auto tiers = LoadTiers();
        const int requested = RequestedTier(tiers.size());
        const GraphicsQualitySettings* t = requested ? TierNumber(tiers, requested) : PickTier(tiers, Engine::SystemInfo::systemMemorySize());
        // When no tier qualifies, the frame rate, quality and resolution stay as they were, and
        // currentTier_ becomes 0.
        if (t) {
            Engine::Application::SetTargetFrameRate(t->targetFrameRate);
            Engine::QualitySettings::SetQualityLevel(t->qualityLevel, true);
            // Multiplying before dividing matters in whole numbers: 1080 * 75 / 100 gives 810,
            // while 75 / 100 alone would be 0.
            Engine::Screen::SetResolution(Engine::Screen::width() * t->resolutionScale / 100,
                                          Engine::Screen::height() * t->resolutionScale / 100, true);
            Engine::Screen::SetRenderScale(RenderScaleOf(t));
        }
        currentTier_ = NumberOf(tiers, t);
    } else {
        Engine::Application::SetTargetFrameRate(60);
        // The tiers are read only if a window opens: headless runs never draw.
        Engine::AppHooks::windowCreated.Remove(WindowHookKey());
        // The key is removed just before it is added, so calling Initialize again leaves one
        // handler, not two.
        Engine::AppHooks::windowCreated.Add(WindowHookKey(), &OnWindowCreated);
    }
    Engine::QualitySettings::SetVSyncCount(0);
}

// Unhooks the window handler so that a window opened later does not apply a tier. The override is
// cleared too, so a bench must set it after this call and before the tier is chosen.
void GraphicsManager::ResetStatics() {
    Engine::AppHooks::windowCreated.Remove(WindowHookKey());
    Engine::Screen::SetRenderScale(1.f);
    currentTier_ = 0;
    tierOverride_ = 0;
}

}  // namespace Vantor::Scripts::Systems::Graphics
