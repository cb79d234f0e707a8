#pragma once
// Helpers the builders share.
#include "platform/core/Types.h"

#include <string>

namespace Engine {
class GameObject;
class Mesh;
class MeshRenderer;
class RigidBody;
}

namespace Quillo::Scripts::Game::Builders {

// The direct child of that name, made if the template did not author one. Templates may
// author a builder's named children (empty) so their own components can refer to them;
// the builder then fills those objects instead of making new ones.
Engine::GameObject* ChildNamed(Engine::GameObject* parent, const std::string& name);
// The same, placed at a local position.
Engine::GameObject* ChildNamed(Engine::GameObject* parent, const std::string& name, const Engine::Vector3& local);
// A renderer of that mesh in a shared material of the library.
Engine::MeshRenderer* Draw(Engine::GameObject* go, const Engine::Mesh* mesh, const char* material);
// A body of that mass: kinematic ones sweep speculatively, dynamic ones continuously, so a
// thrown prop does not pass through thin blades.
Engine::RigidBody* Body(Engine::GameObject* go, float mass, bool kinematic);

}  // namespace Quillo::Scripts::Game::Builders
