/*
 * Copies both saved numbers into memory at launch, using 0 as the default; resetting clears those
 * copies without touching the store.
 */
#include "framework/score/ScoreManager.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VantorSaveKeys.h"

namespace Vantor::Scripts::Systems::Score {

void ScoreManager::Initialize() {
    score = Save::SaveManager::Load<int>(Save::VantorSaveKeys::Score, 0);
    highscore = Save::SaveManager::Load<int>(Save::VantorSaveKeys::Highscore, 0);
}

void ScoreManager::ResetStatics() { score = highscore = 0; }

}  // namespace Vantor::Scripts::Systems::Score
