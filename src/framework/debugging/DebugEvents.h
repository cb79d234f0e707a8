#pragma once

namespace Vantor::Scripts::Systems::Debugging {

// Show or hide the whole interface (screenshots, videos). Published by the console and by
// the bottom-left double tap; the game's interface listens.
class ActivateDeactivateUIEvent {};

}  // namespace Vantor::Scripts::Systems::Debugging
