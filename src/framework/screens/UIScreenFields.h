#pragma once
#include "framework/screens/UIScreen.h"
#include "platform/assets/Fields.h"

namespace Vantor::Scripts::UI {

// The template fields every screen has ("state", read by name); screens of the game
// build their own tables on it.
const Engine::FieldTable<UIScreen>& UIScreenFields();

}  // namespace Vantor::Scripts::UI
