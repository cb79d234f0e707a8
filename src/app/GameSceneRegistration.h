#pragma once
// Where the game meets its screens: the game scene's builder registered with a world,
// together with the game's and the screens' components its templates name.
namespace Engine { class World; }

namespace Quillo::Scripts::App {

void RegisterGameScene(Engine::World& world);

}  // namespace Quillo::Scripts::App
