#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {

class Rope;
class LineStripRenderer;

// Shows a rope: its particle chain becomes the points of a line strip on the same object.
class RopeDrawer : public Behaviour {
public:
    const char* TypeName() const override { return "RopeDrawer"; }
    unsigned WantedFrameHooks() const override { return kLateUpdate; }
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Rope> rope_;
    Ref<LineStripRenderer> renderer_;
};

}  // namespace Engine
