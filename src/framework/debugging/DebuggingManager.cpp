/*
 * Starts the debugging tools once per launch and turns corner double taps into actions.
 * InitializeDebuggers relies on VantorCore's holder, under which the console, the overlay and the
 * gesture behaviour are created. From then on Update converts pointer releases to screen fractions
 * and passes them to HandleRelease, which needs no input device and can be driven directly.
 */
#include "framework/debugging/DebuggingManager.h"
#include "framework/bus/PubSubManager.h"
#include "framework/core/Settings.h"
#include "framework/core/VantorCore.h"
#include "framework/debugging/DebugEvents.h"
#include "framework/debugging/DebuggingSettings.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/services/console/DebugConsole.h"
#include "platform/services/console/FpsOverlay.h"

namespace Vantor::Scripts::Systems::Debugging {

void DebuggingManager::InitializeDebuggers() {
    if (isInitialized) return;
    const auto settings = Core::LoadSettings<DebuggingSettings>(SettingsPath);
    // LoadSettings has already reported a missing asset by now; the default logsEnabled = false
    // then switches logging off and skips the tools.
    Engine::Log::SetEnabled(settings.logsEnabled);
    if (settings.logsEnabled) {
        for (const char* path : {ConsoleTemplate, FpsCounterTemplate}) {
            auto t = Engine::Resources::Load<Engine::Template>(path);
            if (t.ok()) Engine::Instantiate(*t.value, Core::VantorCore::BehavioursHolder());
            else Engine::Log::Error(t.error);
        }
        Core::VantorCore::InitializeManagerBehaviour<DebuggingManagerBehaviour>();
    }
    isInitialized = true;
}

void DebuggingManager::ResetStatics() {
    isInitialized = false;
    Engine::Log::SetEnabled(true);
}

void DebuggingManagerBehaviour::Awake() {
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    // Scales the height by the aspect ratio so the corner zones are square in pixels: at 1080 by
    // 1920, 0.07 becomes 0.039375, which is 75.6 pixels both ways. A height of 0 would divide by
    // zero, so the plain fraction is kept.
    dynamicOffset = {Offset, h > 0 ? Offset * w / h : Offset};
}

void DebuggingManagerBehaviour::Update() {
    if (!Engine::Input::GetMouseButtonUp(0)) return;
    const Engine::Vector3 p = Engine::Input::mousePosition();
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    if (w <= 0 || h <= 0) return;
    // The engine's real-time clock: wall time in a window, frame time headless.
    HandleRelease(Engine::Time::realtimeSinceStartup() * 1000.0, p.x / w, p.y / h);
}

void DebuggingManagerBehaviour::HandleRelease(double nowMs, float x, float y) {
    const double previous = lastTapTime;
    // Stored before the checks, so a release that comes too late still starts the next pair, and
    // three quick releases in a corner act twice. The starting value of -1e12 keeps the first
    // release from counting as a second tap.
    lastTapTime = nowMs;
    if (nowMs - previous > MaxIntervalBetweenTaps) return;
    // Only the position of the second release is tested. y grows upwards, so values near 1 are the
    // top edge.
    if (x < Offset && y > 1 - dynamicOffset.y) {
        auto& fps = Engine::FpsOverlay::Current();
        if (fps.mode() == Engine::FpsOverlayMode::Shown) fps.SetMode(Engine::FpsOverlayMode::Disabled);
        else if (fps.mode() == Engine::FpsOverlayMode::Disabled) fps.SetMode(Engine::FpsOverlayMode::Shown);
        else fps.SetMode(fps.mode());
    } else if (x > 1 - Offset && y > 1 - dynamicOffset.y) {
        EnableConsole();
    } else if (x < Offset && y < dynamicOffset.y) {
        PubSub::PubSubManager::Publish(ActivateDeactivateUIEvent{});
    }
}

void DebuggingManagerBehaviour::EnableConsole() { Engine::DebugConsole::Current().Open(); }

}  // namespace Vantor::Scripts::Systems::Debugging
