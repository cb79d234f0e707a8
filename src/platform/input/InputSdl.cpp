// SDL's mouse and finger events into the input queue. The only file of the input module
// that sees SDL.
#include "platform/input/Input.h"

#include "platform/render/Screen.h"

#include <SDL.h>

namespace Engine {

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
        const Vector2 p = Screen::WindowToScreenPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.button.button == SDL_BUTTON_LEFT) Queue(Source::Mouse, 0, down ? K::Down : K::Up, p);
        else if (e.button.button == SDL_BUTTON_RIGHT) QueueMouseButton(1, down);
        else if (e.button.button == SDL_BUTTON_MIDDLE) QueueMouseButton(2, down);
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        Queue(Source::Mouse, 0, K::Move, Screen::WindowToScreenPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Fingers SDL made up from the mouse (SDL_HINT_MOUSE_TOUCH_EVENTS) arrive as mouse events too.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
        int w = Screen::width(), h = Screen::height();
        if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
        const Vector2 p = Screen::WindowToScreenPoint(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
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
