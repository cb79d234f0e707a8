#pragma once
// Decoration: four aeroplanes circling the level on closed smooth paths through their way
// points, 30 s a circuit.
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Quillo::Scripts::Game::Obstacles {

class PlaneController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "PlaneController"; }
    unsigned WantedFrameHooks() const override { return 0; }

    static constexpr float CircuitTime = 30.f;

    void Start() override;

    static const Engine::FieldTable<PlaneController>& Fields();

    std::vector<Engine::Ref<Engine::Transform>> wayPoints1, wayPoints2, wayPoints3, wayPoints4;
    Engine::Ref<Engine::Transform> plane1, plane2, plane3, plane4;
};

}  // namespace Quillo::Scripts::Game::Obstacles
