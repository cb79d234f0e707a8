/*
 * Ties a click on the button of the same object to one effect, played at volume 1 through the
 * audio manager, from waking until destruction; an object with no button gets no subscription.
 */
#include "framework/audio/ButtonAudioController.h"
#include "framework/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace Vantor::Scripts::Systems::Audio {

void ButtonAudioController::Awake() {
    if (auto* button = gameObject()->GetComponent<Engine::UI::Button>())
        button->onClick.AddListener(this, &ButtonAudioController::PlaySfx, "PlaySfx");
}

void ButtonAudioController::OnDestroy() {
    if (auto* button = gameObject()->GetComponent<Engine::UI::Button>())
        button->onClick.RemoveListener(this, &ButtonAudioController::PlaySfx);
}

void ButtonAudioController::PlaySfx() { AudioManager::PlaySfx(sfx, 1); }

}  // namespace Vantor::Scripts::Systems::Audio
