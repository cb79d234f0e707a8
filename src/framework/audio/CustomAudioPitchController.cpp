/*
 * Plays an effect at a pitch that climbs by one step per play and drops steadily every frame, kept
 * within its limits.
 */
#include "framework/audio/CustomAudioPitchController.h"
#include "framework/audio/AudioManager.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace Vantor::Scripts::Systems::Audio {

// std::clamp needs an upper bound no lower than the lower one, so with a minimum of 2 and a
// maximum of 1 both bounds become 2.
float CustomAudioPitchController::Clamp(float p) const { return std::clamp(p, minPitch, std::max(minPitch, maxPitch)); }

void CustomAudioPitchController::Start() { currentPitch = Clamp(startPitch); }

void CustomAudioPitchController::Update() { currentPitch = Clamp(currentPitch - pitchDecrementSpeed * Engine::Time::deltaTime()); }

void CustomAudioPitchController::PlayEffect() {
    if (audioSource) {
        audioSource->SetPitch(currentPitch);
        if (!AudioManager::IsMuted() && audioClip) audioSource->PlayOneShot(audioClip, volume);
    }
    currentPitch = Clamp(currentPitch + pitchIncrementStep);
}

}  // namespace Vantor::Scripts::Systems::Audio
