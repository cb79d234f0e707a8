#include "framework/advertising/AdvertisingManager.h"

namespace Vantor::Scripts::Systems::Advertising {

void AdvertisingManager::Initialize() {}
void AdvertisingManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Advertising
