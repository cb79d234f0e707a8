#pragma once
// The scene's sun: one directional light, shining along its transform's forward.
#include "platform/core/Component.h"
#include "platform/core/Types.h"

namespace Engine {

enum class LightType { Directional };

class Light : public Behaviour {
public:
    const char* TypeName() const override { return "Light"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void OnEnable() override;
    void OnDisable() override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.f;
};

}  // namespace Engine
