#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

#include <string>

namespace Engine {

void Screen::SetResolution(int w, int h, bool fullscreen) {
    if (w <= 0 || h <= 0) {
        Log::System(LogLevel::Error, "Screen.SetResolution: refused size " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    fullScreen_ = fullscreen;
    SetSize(w, h);
    ++requestVersion_;
}

void Screen::SetSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    width_ = w;
    height_ = h;
    // Without a window the game area is the whole (imaginary) window.
    if (!hasWindow_) {
        viewport_ = {0, 0, w, h};
        windowWidth_ = w;
        windowHeight_ = h;
    }
}

ScreenRect Screen::Letterbox(int windowWidth, int windowHeight, int gameWidth, int gameHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || gameWidth <= 0 || gameHeight <= 0) return {0, 0, 0, 0};
    // Compare aspects in integers so a window of exactly the game's shape gets no bars.
    const long long lhs = static_cast<long long>(windowWidth) * gameHeight;
    const long long rhs = static_cast<long long>(windowHeight) * gameWidth;
    ScreenRect r;
    if (lhs > rhs) {  // window wider than the game: bars left and right
        r.height = windowHeight;
        r.width = static_cast<int>(rhs / gameHeight);
    } else {          // taller (or equal): bars top and bottom
        r.width = windowWidth;
        r.height = static_cast<int>(lhs / gameWidth);
    }
    r.x = (windowWidth - r.width) / 2;
    r.y = (windowHeight - r.height) / 2;
    return r;
}

void Screen::SetViewportInWindow(const ScreenRect& r, int windowWidth, int windowHeight) {
    hasWindow_ = true;
    viewport_ = r;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
}

Vector2 Screen::WindowToScreenPoint(float windowX, float windowY) {
    if (viewport_.width <= 0 || viewport_.height <= 0) return {windowX, static_cast<float>(height_) - windowY};
    const float fromBottom = static_cast<float>(windowHeight_) - windowY;
    const float sx = static_cast<float>(width_) / static_cast<float>(viewport_.width);
    const float sy = static_cast<float>(height_) / static_cast<float>(viewport_.height);
    return {(windowX - static_cast<float>(viewport_.x)) * sx, (fromBottom - static_cast<float>(viewport_.y)) * sy};
}

void Screen::SetRenderScale(float scale) {
    // NaN and nonsense fall back to full size; below a quarter the scene is mush.
    renderScale_ = std::isfinite(scale) && scale > 0 ? std::clamp(scale, 0.25f, 1.f) : 1.f;
}

void Screen::Reset() {
    width_ = 720;
    height_ = 1280;
    dpi_ = 96.f;
    fullScreen_ = false;
    sleepTimeout_ = SleepTimeout::SystemSetting;
    viewport_ = {0, 0, 720, 1280};
    windowWidth_ = 720;
    windowHeight_ = 1280;
    requestVersion_ = 0;
    hasWindow_ = false;
    renderScale_ = 1.f;
}

}  // namespace Engine
