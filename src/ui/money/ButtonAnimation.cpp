#include "ui/money/ButtonAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

namespace Quillo::Scripts::UI {

void ButtonAnimation::Awake() {
    defaultScale = transform()->localScale();
    if (auto* button = gameObject()->GetComponent<Engine::UI::Button>())
        button->onClick.AddListener(this, &ButtonAnimation::Click, "Click");
}

void ButtonAnimation::OnDestroy() {
    if (auto* button = gameObject()->GetComponent<Engine::UI::Button>()) button->onClick.RemoveListener(this, &ButtonAnimation::Click);
}

void ButtonAnimation::Click() {
    Engine::Vector3 peak;
    switch (buttonAnimationType) {
        case ButtonAnimationType::AllSide: peak = defaultScale * 1.1f; break;
        case ButtonAnimationType::UpSide: peak = {defaultScale.x, defaultScale.y * 1.3f, defaultScale.z}; break;
        default: return;
    }
    // A press during a pulse starts again from the scale it has reached. Real time, so
    // buttons still answer on screens shown while the game is paused.
    Engine::Transform* t = transform();
    Engine::Tweens::Kill(t);
    Engine::Tweens::NewSequence()
        .Append(Engine::Tweens::Scale(t, peak, PulseTime))
        .Append(Engine::Tweens::Scale(t, defaultScale, PulseTime))
        .SetTarget(t)
        .SetUnscaled();
}

}  // namespace Quillo::Scripts::UI
