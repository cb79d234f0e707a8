#pragma once
// A camera-facing ribbon through world points: the visible rope. Whoever owns the points
// (the rope's drawing code) sets them every frame; the renderer only draws.
#include "platform/core/Component.h"
#include "platform/core/Types.h"

#include <vector>

namespace Engine {

class LineStripRenderer : public Behaviour {
public:
    const char* TypeName() const override { return "LineStripRenderer"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void OnEnable() override;
    void OnDisable() override;

    void SetPoints(const std::vector<Vector3>& pts) { points = pts; }

    std::vector<Vector3> points;  // world space, in order along the strip
    float width = 0.05f;          // world units
    Color color = Color::White();  // flat (unlit) but fogged; alpha below 1 blends
};

}  // namespace Engine
