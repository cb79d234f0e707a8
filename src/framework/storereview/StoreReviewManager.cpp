#include "framework/storereview/StoreReviewManager.h"

namespace Vantor::Scripts::Systems::StoreReview {

void StoreReviewManager::Initialize() {}
void StoreReviewManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::StoreReview
