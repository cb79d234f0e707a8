#pragma once
// The trampoline's bounce: a robot landing on it at rest plays the spring animation and
// its sound. The launch itself belongs to the robot's part touching the "Trampoline" mat.
// Tesla marks a tesla coil, for the electric rope to find.
#include "platform/anim/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>

namespace Engine {
class AnimatorController;
}

namespace Quillo::Scripts::Game::Obstacles {

class TrampolineController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "TrampolineController"; }
    unsigned WantedFrameHooks() const override { return 0; }

    static constexpr const char* RestClip = "Trampoline Default Animation Clip";
    static const int Trampoline;

    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    // The spring's controller: at rest, and a bounce of the "Mat" child on the trigger.
    static std::shared_ptr<const Engine::AnimatorController> SpringController();

    static const Engine::FieldTable<TrampolineController>& Fields();

    // Editor field; left empty, the animator on this object.
    Engine::Ref<Engine::Animator> animator;
};

class Tesla : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "Tesla"; }
    unsigned WantedFrameHooks() const override { return 0; }
};

}  // namespace Quillo::Scripts::Game::Obstacles
