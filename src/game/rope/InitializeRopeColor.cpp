/*
 * Tints a rope once, on Awake, by copying the equipped rope colour onto the renderers and drawers
 * listed in its editor fields.
 */
#include "game/rope/InitializeRopeColor.h"
#include "platform/assets/FieldReaders.h"
#include "game/managers/GameDataManager.h"
#include "platform/assets/Fields.h"
#include "platform/drawing/RopeDrawer.h"
#include "platform/render/LineStripRenderer.h"
#include "platform/render/MeshRenderer.h"

namespace Quillo::Scripts::Game::Rope {

const Engine::FieldTable<InitializeRopeColor>& InitializeRopeColor::Fields() {
    using C = InitializeRopeColor;
    static const Engine::FieldTable<C> t{{"meshRenderers", &C::meshRenderers}, {"lineRenderers", &C::lineRenderers},
                                         {"ropeDrawers", &C::ropeDrawers}};
    return t;
}

void InitializeRopeColor::Awake() {
    const std::optional<Engine::Color> color = Managers::GameDataManager::EquippedRopeColor();
    // With no equipped colour the components keep the colours they were set up with.
    if (!color) return;
    // Empty slots in the lists are skipped, so a partly filled list still tints the rest.
    for (auto& r : meshRenderers)
        if (r) r->materialInstance()->color = *color;
    for (auto& r : lineRenderers)
        if (r) r->color = *color;
    for (auto& r : ropeDrawers)
        if (r) r->color = *color;
}

}  // namespace Quillo::Scripts::Game::Rope
