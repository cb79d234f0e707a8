#pragma once
// The game's screen: the portrait area the game draws into, in pixels. In a window of
// another shape this is the letterboxed 9:16 viewport, so cameras, the UI and input agree
// on one coordinate system whatever the window does. Headless it is whatever was set
// (720x1280 unless told otherwise).
#include "platform/core/Types.h"

namespace Engine {

// Values of Screen::sleepTimeout, as the engine names them.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left of the window
    bool operator==(const ScreenRect&) const = default;
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static bool fullScreen() { return fullScreen_; }

    static int sleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int value) { sleepTimeout_ = value; ++requestVersion_; }

    // Asks for a new game resolution. The windowed app resizes its window and its render
    // target; headless the size simply changes. Non-positive sizes are refused.
    static void SetResolution(int w, int h, bool fullscreen);

    // The share of the game's resolution the 3D scene is drawn at (0.25 to 1; the graphics
    // tier sets it). The scene is then stretched to the full size, and the interface is
    // drawn over it at full size, so text stays sharp while the pixel work of the scene
    // shrinks with the square of the scale. Screenshots keep the game's size.
    static float renderScale() { return renderScale_; }
    static void SetRenderScale(float scale);

    // ---- for the app and tests ----
    static void SetSize(int w, int h);
    static void SetDpi(float d) { dpi_ = d; }
    // Where the game area sits in a window of this drawable size: the largest rectangle of
    // the game's aspect, centred (black bars on the long sides).
    static ScreenRect Letterbox(int windowWidth, int windowHeight, int gameWidth, int gameHeight);
    static void SetViewportInWindow(const ScreenRect& r, int windowWidth, int windowHeight);
    static ScreenRect viewportInWindow() { return viewport_; }
    static int windowWidth() { return windowWidth_; }
    static int windowHeight() { return windowHeight_; }
    // Window pixel (origin top-left, as SDL reports) to a screen pixel (origin bottom-left
    // of the game area). Points in the bars fall outside 0..width/height.
    static Vector2 WindowToScreenPoint(float windowX, float windowY);
    // Bumped whenever a request (resolution, sleep) waits for the app to apply it.
    static unsigned requestVersion() { return requestVersion_; }
    static void Reset();

private:
    static inline int width_ = 720, height_ = 1280;
    static inline float dpi_ = 96.f;
    static inline bool fullScreen_ = false;
    static inline int sleepTimeout_ = SleepTimeout::SystemSetting;
    static inline ScreenRect viewport_{0, 0, 720, 1280};
    static inline int windowWidth_ = 720, windowHeight_ = 1280;
    static inline unsigned requestVersion_ = 0;
    static inline bool hasWindow_ = false;
    static inline float renderScale_ = 1.f;
};

}  // namespace Engine
