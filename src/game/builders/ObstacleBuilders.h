#pragma once
// Builders of the platform's obstacles and machines: the shattering crate, the rolling
// hazard, the wheel, the pendulum, the catapult and its shot, the machine gun and its
// bullet, the trampoline, the tesla coil, the shock area and the aeroplanes.
#include "platform/assets/Fields.h"
#include "platform/assets/Result.h"

namespace Engine {
class GameObject;
}

namespace Quillo::Scripts::Game::Builders {

Engine::Status BuildDestructibleCrate(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildSpikedBall(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildWheel(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildPendulum(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildCatapult(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildCatapultCore(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildMiniGun(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildBullet(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildTrampoline(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildTeslaCoil(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildShockArea(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildElectrifiedPost(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildPlanes(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildRopeEnd(Engine::GameObject* root, const Engine::Json& args);

// Registers every builder above by name.
void RegisterObstacleBuilders();

}  // namespace Quillo::Scripts::Game::Builders
