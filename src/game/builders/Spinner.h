#pragma once
// Turns its object about a local axis at a steady rate: saw blades, fans.
#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace Quillo::Scripts::Game::Builders {

class Spinner final : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "Spinner"; }
    unsigned WantedFrameHooks() const override { return kUpdate; }
    void Update() override;

    Engine::Vector3 axis{0, 0, 1};   // local
    float degreesPerSecond = 360;
};

}  // namespace Quillo::Scripts::Game::Builders
