/*
 * Declares the prop builders, which share one contract: each reads its options from args, returns
 * a failed Status before touching root if one is bad, and otherwise adds components and children
 * to root.
 */
#pragma once
// Builders of the platform props: hazards, loose props, platforms, scenery.
#include "platform/assets/Fields.h"
#include "platform/assets/Result.h"

namespace Engine {
class GameObject;
}

namespace Quillo::Scripts::Game::Builders {

Engine::Status BuildSaw(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildGasBottle(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildCrateBox(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildBarrel(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildPlatform(Engine::GameObject* root, const Engine::Json& args);
Engine::Status BuildScenery(Engine::GameObject* root, const Engine::Json& args);

}  // namespace Quillo::Scripts::Game::Builders
