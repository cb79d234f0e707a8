#pragma once
// Camera-facing quads in world space: how particles are drawn. The particle system fills
// the list each frame; this component only holds it and its look.
#include "platform/core/Component.h"
#include "platform/core/Types.h"
#include "platform/render/Image.h"

#include <vector>

namespace Engine {

struct Billboard {
    Vector3 position{0, 0, 0};  // world space
    float size = 0.1f;          // edge length in world units
    Color color = Color::White();
    float rotation = 0.f;       // degrees, about the view direction
};

enum class BillboardBlend { Alpha, Additive };

class BillboardRenderer : public Behaviour {
public:
    const char* TypeName() const override { return "BillboardRenderer"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Billboard> billboards;
    const Image* texture = nullptr;  // null draws a soft round dot
    BillboardBlend blend = BillboardBlend::Alpha;
};

// Particles use the same drawing; the name reads better where particle systems are wired.
using ParticleRenderer = BillboardRenderer;

}  // namespace Engine
