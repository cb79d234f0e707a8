/*
 * Gives each graphic a RectTransform, adding one if missing, before registering it with the
 * UISystem, and unregisters it on destruction.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UISystem.h"

namespace Engine::UI {

void Graphic::Awake() {
    rect_ = GetComponent<RectTransform>();
    if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
    if (UISystem* s = SystemOf(this)) s->Register(this);
}

void Graphic::OnDestroy() {
    if (UISystem* s = SystemOf(this, false)) s->Unregister(this);
}

}  // namespace Engine::UI
