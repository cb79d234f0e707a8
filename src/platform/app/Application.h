#pragma once
// The running application as game code sees it: frame-rate cap, platform, focus and
// pause state, quitting, and opening web pages in the system browser.
#include "platform/core/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer };

// How OpenURL reaches a browser: launch xdg-open (a desktop with a user), or only record
// (headless runs, tests, automation: nothing pops up, the call is still reported).
enum class UrlLauncher { SystemBrowser, RecordOnly };

class Application {
public:
    // Frames per second the windowed loop is capped at; -1 (or 0) leaves it uncapped.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static RuntimePlatform platform() { return platformOverride_.value_or(RuntimePlatform::LinuxPlayer); }
    // Tests pretend to run on another platform (Android memory tiers); nullopt stops.
    static void SetPlatformOverride(std::optional<RuntimePlatform> p) { platformOverride_ = p; }
    static const char* PlatformName(RuntimePlatform p);
    static bool isMobilePlatform() { return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhonePlayer; }

    static bool isFocused() { return focused_; }
    static bool isPaused() { return paused_; }

    // Opens the address in the system browser, no shell involved. Only http, https,
    // mailto and store addresses are opened; anything else is refused with a log line.
    // Every accepted call is recorded and raised as urlOpened.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls() { return opened_; }
    static inline Event<const std::string&> urlOpened;
    static void SetUrlLauncher(UrlLauncher l) { launcher_ = l; }
    static UrlLauncher urlLauncher() { return launcher_; }
    // Why a URL would be refused, or empty when it is acceptable.
    static std::string CheckUrl(const std::string& url);
    // Collects finished browser launchers; with wait, blocks until all have finished.
    static void ReapLaunchers(bool wait = false);

    // Asks the loop to stop after the current frame.
    static void Quit();
    static bool quitRequested() { return quit_; }
    static inline Event<> quitting;  // once, as the loop ends

    // ---- for the loop ----
    static void SetFocused(bool f) { focused_ = f; }
    static void SetPaused(bool p) { paused_ = p; }
    static void Reset();

private:
    static inline int targetFrameRate_ = -1;
    static inline std::optional<RuntimePlatform> platformOverride_;
    static inline bool focused_ = true, paused_ = false, quit_ = false;
    static inline std::vector<std::string> opened_;
    static inline UrlLauncher launcher_ = UrlLauncher::RecordOnly;
};

}  // namespace Engine
