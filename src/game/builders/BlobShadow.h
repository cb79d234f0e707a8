#pragma once
// A soft round shadow on the ground under a robot or a prop: a dark blurred disc laid on
// whatever is below the followed point, growing and fading as the thing rises, gone when
// nothing is below. It is cheaper than a shadow map (one ray and one blended quad each)
// and reads well at a phone's scale, where the shadow mostly says "it stands here".
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace Quillo::Scripts::Game::Builders {

class BlobShadow : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "BlobShadow"; }
    unsigned WantedFrameHooks() const override { return kLateUpdate; }
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    static const Engine::FieldTable<BlobShadow>& Fields();

    // The point the shadow lies under (this object when empty): a robot's pelvis, which
    // moves with its ragdoll while the robot's root stays put.
    Engine::Ref<Engine::Transform> follow;
    // The point in the followed object's own space: a bottle's middle, which stays over
    // its body however it is turned.
    Engine::Vector3 followOffset{0, 0, 0};
    float radius = 0.5f;     // on the ground, world units
    float opacity = 0.7f;    // darkness straight under a thing on the ground
    float fadeHeight = 5.f;  // gone at this height above the ground
    // How far below the followed point the thing's bottom is when it stands (a robot's
    // pelvis is 0.95 up): lower than that, the shadow is as small and dark as it gets.
    float groundOffset = 0.f;

    // The shadow's renderer (null before Awake), for tests.
    Engine::MeshRenderer* renderer() const { return renderer_.get(); }

private:
    void Show(bool on);
    Engine::Ref<Engine::MeshRenderer> renderer_;
};

}  // namespace Quillo::Scripts::Game::Builders
