/*
 * Registers the ribbon with the RenderSystem on enable and unregisters it on disable, unless no
 * system is found.
 */
#include "platform/render/LineStripRenderer.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

void LineStripRenderer::OnEnable() { world()->GetSystem<RenderSystem>().Register(this); }
void LineStripRenderer::OnDisable() {
    if (auto* rs = world()->FindSystem<RenderSystem>()) rs->Unregister(this);
}

}  // namespace Engine
