#pragma once
// The character's looks: a body, two hands in the equipped skin's colour and the hands'
// animator ("Run", "Grab", "Shoot").
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Result.h"

#include <memory>

namespace Engine { class GameObject; }

namespace Quillo::Scripts::Game::Player {

// Fills the children "Body" and "Hands" (with "Left Hand", "Right Hand"); the template may
// author them so its components can point at them.
Engine::Status BuildPlayer(Engine::GameObject* root, const Engine::Json& args);

// Shared by every character: parameters Run (bool), Grab and Shoot (triggers).
std::shared_ptr<const Engine::AnimatorController> PlayerHandsController();

}  // namespace Quillo::Scripts::Game::Player
