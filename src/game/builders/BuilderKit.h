#pragma once
// Helpers the builders share.
#include "platform/core/Types.h"

#include <string>

namespace Engine {
class GameObject;
}

namespace Quillo::Scripts::Game::Builders {

// The direct child of that name, made if the template did not author one. Templates may
// author a builder's named children (empty) so their own components can refer to them;
// the builder then fills those objects instead of making new ones.
Engine::GameObject* ChildNamed(Engine::GameObject* parent, const std::string& name);
// The same, placed at a local position.
Engine::GameObject* ChildNamed(Engine::GameObject* parent, const std::string& name, const Engine::Vector3& local);

}  // namespace Quillo::Scripts::Game::Builders
