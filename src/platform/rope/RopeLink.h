#pragma once
#include "platform/core/Component.h"

namespace Engine {

class RigidBody;

// Couples the rigid body on this object with ropes. While kinematicForParticles is set a
// rope ending at this body neither pushes nor pulls through it (the body is treated as
// immovable by the rope), even when the body itself is dynamic.
class RopeLink final : public Component {
public:
    const char* TypeName() const override { return "RopeLink"; }
    unsigned WantedFrameHooks() const override { return 0; }

    bool kinematicForParticles() const { return kinematicForParticles_; }
    void SetKinematicForParticles(bool value);
    RigidBody* rigidBody() const;

private:
    bool kinematicForParticles_ = false;
};

}  // namespace Engine
