#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Quillo::Scripts::Game::Rope {

// A component counts as gone as soon as its object is marked for destruction: the object
// itself only leaves at the end of the frame, but nothing may lean on it any more.
template <class T>
bool Exists(const Engine::Ref<T>& ref) {
    T* c = ref.get();
    return c && c->gameObject() && !c->gameObject()->isDestroyPending();
}

}  // namespace Quillo::Scripts::Game::Rope
