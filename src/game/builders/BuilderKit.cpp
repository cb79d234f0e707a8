#include "game/builders/BuilderKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Quillo::Scripts::Game::Builders {

Engine::GameObject* ChildNamed(Engine::GameObject* parent, const std::string& name) {
    for (Engine::Transform* c : parent->transform()->children())
        if (c->gameObject()->name() == name) return c->gameObject();
    return Engine::World::Current().CreateObject(name, parent->transform());
}

Engine::GameObject* ChildNamed(Engine::GameObject* parent, const std::string& name, const Engine::Vector3& local) {
    Engine::GameObject* go = ChildNamed(parent, name);
    go->transform()->SetLocalPosition(local);
    return go;
}

}  // namespace Quillo::Scripts::Game::Builders
