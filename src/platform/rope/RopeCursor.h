#pragma once
#include "platform/core/Component.h"

namespace Engine {

class Rope;

// Changes the length of the Rope on the same object (pay-out and reel-in).
class RopeCursor final : public Component {
public:
    const char* TypeName() const override { return "RopeCursor"; }
    unsigned WantedFrameHooks() const override { return 0; }

    // Sets the rope's rest length to newLength (not below 0).
    void ChangeLength(float newLength);
    Rope* rope() const;
};

}  // namespace Engine
