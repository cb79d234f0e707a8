/*
 * Registers the component with the render system while it is enabled and takes it out again when
 * disabled.
 */
#include "platform/render/BillboardRenderer.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

void BillboardRenderer::OnEnable() { world()->GetSystem<RenderSystem>().Register(this); }
void BillboardRenderer::OnDisable() {
    if (auto* rs = world()->FindSystem<RenderSystem>()) rs->Unregister(this);
}

}  // namespace Engine
