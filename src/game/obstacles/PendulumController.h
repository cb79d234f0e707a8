#pragma once
// A pendulum's swing while its platform is on: its controller slides a unit back and
// forth along its local x. PendulumBall lets ropes land on the ball.
#include "game/interactables/ActiveObject.h"
#include "game/locations/IActivable.h"
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Quillo::Scripts::Game::Obstacles {

class PendulumController : public Engine::Behaviour, public Locations::IActivable {
public:
    const char* TypeName() const override { return "PendulumController"; }
    unsigned WantedFrameHooks() const override { return 0; }

    static constexpr float SwingTime = 2.0f;

    void Activate(bool isActive) override;
    void Awake() override;
    void OnDisable() override;

    static const Engine::FieldTable<PendulumController>& Fields();

    // Editor field; left empty, the "Controller" child.
    Engine::Ref<Engine::Transform> controller;

private:
    Engine::Vector3 startPosition{0};
};

class PendulumBall : public Interactables::ActiveObject {
public:
    const char* TypeName() const override { return "PendulumBall"; }
};

}  // namespace Quillo::Scripts::Game::Obstacles
