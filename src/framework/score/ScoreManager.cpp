#include "framework/score/ScoreManager.h"

namespace Vantor::Scripts::Systems::Score {

void ScoreManager::Initialize() {}
void ScoreManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Score
