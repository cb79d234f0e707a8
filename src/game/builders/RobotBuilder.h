#pragma once
// The blocky robot: two matching 11-bone skeletons, its skin, animator and optional armour.
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Result.h"

#include <memory>

namespace Engine {
class GameObject;
}

namespace Quillo::Scripts::Game::Builders {

Engine::Status BuildRobot(Engine::GameObject* root, const Engine::Json& args);

// The robot controller for a robot of this size (clips scale with it); one per size,
// shared by every robot of that size.
std::shared_ptr<const Engine::AnimatorController> RobotController(float size);

}  // namespace Quillo::Scripts::Game::Builders
