#pragma once
// The components of a subtree that take part in the level: enabled, on objects switched on
// in the template, in hierarchy order (depth first). Read from the template's own
// switches, because while a new instance wakes its children are not yet counted as active.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <vector>

namespace Quillo::Scripts::Game::Locations {

template <class T>
std::vector<T*> ActiveContents(const Engine::GameObject* root) {
    std::vector<T*> out;
    auto visit = [&out](auto& self, const Engine::GameObject* g) -> void {
        for (T* c : g->GetComponents<T>())
            if (auto* component = dynamic_cast<Engine::Component*>(c); component && component->enabled()) out.push_back(c);
        for (Engine::Transform* child : g->transform()->children())
            if (child->gameObject()->activeSelf()) self(self, child->gameObject());
    };
    visit(visit, root);
    return out;
}

}  // namespace Quillo::Scripts::Game::Locations
