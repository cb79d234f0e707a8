#include "framework/audio/AudioManager.h"

namespace Vantor::Scripts::Systems::Audio {

void AudioManager::Initialize() {}
void AudioManager::ResetStatics() {}

}  // namespace Vantor::Scripts::Systems::Audio
