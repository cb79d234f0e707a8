#pragma once
// Showing or hiding a screen's part that its template may leave unset.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Quillo::Scripts::UI {

inline void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace Quillo::Scripts::UI
