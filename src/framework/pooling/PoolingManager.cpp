#include "framework/pooling/PoolingManager.h"

namespace Vantor::Scripts::Systems::Pooling {

void PoolingManager::Initialize() {}
void PoolingManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Pooling
