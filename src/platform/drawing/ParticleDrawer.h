#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {

class ParticleSystem;
class BillboardRenderer;

// Shows a particle system: copies its live particles into a billboard renderer on the
// same object once per frame, after the systems have stepped.
class ParticleDrawer : public Behaviour {
public:
    const char* TypeName() const override { return "ParticleDrawer"; }
    unsigned WantedFrameHooks() const override { return kLateUpdate; }
    void Awake() override;
    void LateUpdate() override;

    float sizeScale = 1.f;

private:
    Ref<ParticleSystem> system_;
    Ref<BillboardRenderer> renderer_;
};

}  // namespace Engine
