#pragma once
#include "platform/core/GameObject.h"

#include <type_traits>
#include <typeinfo>

namespace Engine::UI {

// The first live component of exactly type T on go: what GetComponent<T> answers for a
// final class (nothing derives from it), found by comparing types rather than walking the
// class hierarchy as dynamic_cast does. The UI asks this up parent chains many times a frame.
template <class T>
T* ExactComponent(const GameObject* go) {
    static_assert(std::is_final_v<T>, "a derived type would be missed");
    return static_cast<T*>(go->FindComponent<Component>([](const Component* c) { return typeid(*c) == typeid(T); }));
}

}  // namespace Engine::UI
