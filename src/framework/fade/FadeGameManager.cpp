#include "framework/fade/FadeGameManager.h"

namespace Vantor::Scripts::Systems::Fade {

void FadeGameManager::Initialize() {}
void FadeGameManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Fade
