#pragma once
// The two-tap lesson of the first two levels: panel 1 over the robot to tap first, the
// step-2 panels over the hazards to tap next. On those levels the manager listens to the
// player's shooter: each lesson step it reaches (Hit) and each wrong tap (ResetPanels); the
// second step marks the location's lesson as done, once per installation. From level 3 on
// the manager stays idle with every panel hidden.
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine { class Transform; }
namespace Quillo::Scripts::Game::Player { class PlayerShootController; }

namespace Quillo::Scripts::Game::Tutorial {

class TutorialManager : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "TutorialManager"; }
    unsigned WantedFrameHooks() const override { return kLateUpdate; }
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Back to step 1.
    void ResetPanels();
    // Step hitCount (1 or 2) was reached; other values do nothing.
    void Hit(int hitCount);

    // Editor-set.
    Engine::Ref<Engine::Transform> tutorialPanel1;
    std::vector<Engine::Ref<Engine::Transform>> tutorialPanels2;
    // Run-time: the main camera's transform, taken at creation; the shooter listened to.
    Engine::Ref<Engine::Transform> cameraTransform;
    Engine::Ref<Player::PlayerShootController> shooter;

    static constexpr int LastTutorialLevel = 2;

    static const Engine::FieldTable<TutorialManager>& Fields();

private:
    void ShowPanel1(bool show);
    void ShowPanels2(bool show);
    void Face(Engine::Transform* panel) const;
};

}  // namespace Quillo::Scripts::Game::Tutorial
