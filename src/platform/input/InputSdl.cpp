// SDL's mouse and finger events into the input queue. The only file of the input module
// that sees SDL.
#include "platform/input/Input.h"

#include "platform/render/Screen.h"

#include <SDL.h>

namespace Engine {

namespace {
// SDL reports mouse positions in window points and fingers as fractions of the window; the
// letterbox is kept in drawable pixels, which differ from points on high-density displays.
Vector2 ToScreen(Uint32 windowId, float x, float y, bool normalised) {
    SDL_Window* win = SDL_GetWindowFromID(windowId);
    if (!win) {
        if (normalised) return Screen::WindowToScreenPoint(x * static_cast<float>(Screen::width()), y * static_cast<float>(Screen::height()));
        return Screen::WindowToScreenPoint(x, y);
    }
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(win, &ww, &wh);
    SDL_GL_GetDrawableSize(win, &dw, &dh);
    if (dw <= 0 || dh <= 0) { dw = ww; dh = wh; }
    if (normalised) return Screen::WindowToScreenPoint(x * static_cast<float>(dw), y * static_cast<float>(dh));
    if (ww <= 0 || wh <= 0) return Screen::WindowToScreenPoint(x, y);
    return Screen::WindowToScreenPoint(x * static_cast<float>(dw) / static_cast<float>(ww), y * static_cast<float>(dh) / static_cast<float>(wh));
}
}  // namespace

bool Input::HandleSdlEvent(const void* sdlEvent) {
    if (!sdlEvent) return false;
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    using K = PointerEvent::Kind;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Mouse events SDL made up from fingers would count each touch twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) return true;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const Vector2 p = ToScreen(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), false);
        if (e.button.button == SDL_BUTTON_LEFT) Queue(Source::Mouse, 0, down ? K::Down : K::Up, p);
        else if (e.button.button == SDL_BUTTON_RIGHT) QueueMouseButton(1, down);
        else if (e.button.button == SDL_BUTTON_MIDDLE) QueueMouseButton(2, down);
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        Queue(Source::Mouse, 0, K::Move, ToScreen(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), false));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Fingers SDL made up from the mouse (SDL_HINT_MOUSE_TOUCH_EVENTS) arrive as mouse events too.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
        const Vector2 p = ToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
        const K kind = e.type == SDL_FINGERDOWN ? K::Down : e.type == SDL_FINGERUP ? K::Up : K::Move;
        // Finger ids are unique per touch device only.
        const std::int64_t id = static_cast<std::int64_t>(e.tfinger.fingerId) ^ (static_cast<std::int64_t>(e.tfinger.touchId) << 32);
        Queue(Source::Finger, id, kind, p);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace Engine
