/*
 * Both operations are empty, so launching or resetting this type changes no state.
 */
#include "framework/debugging/LunarDefaultActionsAndVariables.h"

namespace Vantor::Scripts::Systems::Debugging {

void LunarDefaultActionsAndVariables::Initialize() {}
void LunarDefaultActionsAndVariables::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Debugging
