#pragma once

namespace Quillo::Scripts::UI {

// Registers the meta-game's screens (daily reward, daily tasks, reminders' nothing, shop,
// offers) with their fields and handlers; called from RegisterScreenComponents().
void RegisterMetaScreenComponents();

}  // namespace Quillo::Scripts::UI
