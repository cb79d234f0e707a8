#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Engine {

// Whether a reference to a component still holds for game logic: the component is there
// and its object is not marked for destruction. A destroyed object only leaves at the end
// of the frame, but nothing may lean on it any more.
template <class T>
bool Exists(const Ref<T>& ref) {
    T* c = ref.get();
    return c && c->gameObject() && !c->gameObject()->isDestroyPending();
}

template <class T>
bool Exists(const T* component) {
    return component && component->gameObject() && !component->gameObject()->isDestroyPending();
}

}  // namespace Engine
