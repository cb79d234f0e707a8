#include "framework/graphics/GraphicsManager.h"

namespace Vantor::Scripts::Systems::Graphics {

void GraphicsManager::Initialize() {}
void GraphicsManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Graphics
