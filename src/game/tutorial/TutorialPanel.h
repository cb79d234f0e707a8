#pragma once
// One hint panel of the lesson: a pointing hand that taps, with a ring pulsing from its
// fingertip. With a target it hovers `height` above it, so a panel over a walking robot
// goes along; without one it stays where the location placed it. Which way it faces is
// the tutorial manager's business.
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Quillo::Scripts::Game::Tutorial {

class TutorialPanel : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "TutorialPanel"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Editor-set.
    Engine::Ref<Engine::Transform> target;
    float height = 2.1f;  // a robot stands about 1.9 high

    // Seconds of one tap: the press, then the ring spreading while the hand lifts.
    static constexpr float TapPeriod = 1.1f;

    static const Engine::FieldTable<TutorialPanel>& Fields();

private:
    void Follow();
    void Animate(float phase);

    Engine::Ref<Engine::Transform> hand;
    Engine::Ref<Engine::Transform> ring;
    Engine::Ref<Engine::MeshRenderer> ringRenderer;
    Engine::Vector3 handRest{0}, ringRest{0};
    float shownAt = 0;
};

}  // namespace Quillo::Scripts::Game::Tutorial
