#pragma once
// The character as the player sees it: the right hand (a fist in the equipped skin's look
// and a forearm) at the bottom of the view, and the hands' animator ("Run", "Grab", "Shoot").
// The view is the character's own, so no body is drawn.
#include "platform/anim/AnimatorController.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Result.h"

#include <memory>

namespace Engine { class GameObject; }

namespace Quillo::Scripts::Game::Player {

// Builds on the hands object, a child of the camera: fills "Right Hand" (the rope's spawn
// point) and "Left Hand"; the template may author them so its components can point at them.
Engine::Status BuildPlayerHands(Engine::GameObject* root, const Engine::Json& args);

// Shared by every character: parameters Run (bool), Grab and Shoot (triggers).
std::shared_ptr<const Engine::AnimatorController> PlayerHandsController();

}  // namespace Quillo::Scripts::Game::Player
