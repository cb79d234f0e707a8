#pragma once
// What the pointer routing tells components. A press goes to the nearest object at or
// above the touched graphic that has a down (or else a click) handler; a click is a down
// and an up on that same object.
#include "platform/core/Types.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};       // screen pixels, origin bottom-left
    Vector2 pressPosition{0, 0};
    GameObject* pointerCurrentRaycast = nullptr;  // the graphic's object under the pointer
    GameObject* pointerPress = nullptr;           // the object that took the press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

}  // namespace Engine::UI
