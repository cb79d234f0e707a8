/*
 * Keeps a canvas group registered with its UISystem, if there is one, from Awake until OnDestroy.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/ui/UISystem.h"

namespace Engine::UI {

void CanvasGroup::Awake() {
    if (UISystem* s = SystemOf(this)) s->Register(this);
}

void CanvasGroup::OnDestroy() {
    if (UISystem* s = SystemOf(this, false)) s->Unregister(this);
}

}  // namespace Engine::UI
