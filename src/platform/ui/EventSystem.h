#pragma once
// Pointer routing: finds the top-most raycast target under a pointer and delivers press,
// release and click to the handlers at or above it. A full-screen raycast target swallows
// every touch; inactive objects are never hit.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerHandlers.h"

#include <map>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class UISystem;

class EventSystem {
public:
    explicit EventSystem(UISystem& ui) : ui_(ui) {}

    // Screen pixels, origin bottom-left.
    void PointerDown(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    // The touch began on a screen that has gone: its press ends without a click.
    void PointerCancel(int pointerId);
    void Process(const std::vector<PointerEvent>& events);

    // Whether this pointer's last known position is over a raycast target.
    bool IsPointerOverGameObject(int pointerId) const;
    // The object that took this pointer's press (null when none or released).
    GameObject* pressedObject(int pointerId) const;
    void Reset() { pointers_.clear(); }

private:
    struct PointerState {
        Ref<GameObject> press;  // receives up and, when released over it, click
        Vector2 position{0, 0};
        Vector2 pressPosition{0, 0};
        bool down = false;
        bool known = false;
    };

    UISystem& ui_;
    std::map<int, PointerState> pointers_;
};

}  // namespace Engine::UI
