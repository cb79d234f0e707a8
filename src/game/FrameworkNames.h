#pragma once
// One short name for the framework's namespaces in the game's and the screens' code:
// Systems::Audio::AudioManager for Vantor::Scripts::Systems::Audio::AudioManager.
namespace Vantor::Scripts::Systems {}

namespace Quillo::Scripts {
namespace Systems = ::Vantor::Scripts::Systems;
}  // namespace Quillo::Scripts
