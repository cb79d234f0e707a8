/*
 * Enabling registers the light with the world's RenderSystem; disabling unregisters it if that
 * system is found.
 */
#include "platform/render/Light.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

void Light::OnEnable() { world()->GetSystem<RenderSystem>().Register(this); }
void Light::OnDisable() {
    if (auto* rs = world()->FindSystem<RenderSystem>()) rs->Unregister(this);
}

}  // namespace Engine
