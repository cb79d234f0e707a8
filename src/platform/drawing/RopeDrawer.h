#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Engine {

class Rope;

// Shows a rope as a round, lit tube along its particle chain (see RopeMesh). The tube is
// drawn by a MeshRenderer on a child object, "Rope Tube", that this component makes and
// rebuilds after the physics has moved the chain, in every frame the world draws.
class RopeDrawer : public Behaviour {
public:
    const char* TypeName() const override { return "RopeDrawer"; }
    unsigned WantedFrameHooks() const override { return kLateUpdate; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    float width = 0.06f;          // the tube's diameter, world units
    Color color = Color::White();  // lit; alpha below 1 blends
    int sides = 8;

    // The tube's renderer (null before Awake), for tests and tints.
    MeshRenderer* tube() const { return tube_.get(); }
    const Mesh& mesh() const { return mesh_; }

private:
    Ref<Rope> rope_;
    Ref<MeshRenderer> tube_;
    Mesh mesh_;
};

}  // namespace Engine
