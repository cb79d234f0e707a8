#pragma once
#include "game/locations/PathPointType.h"
#include "platform/core/Component.h"

namespace Quillo::Scripts::Game::Locations {

// A marker the character walks to; its position and rotation are the targets.
class PathPoint : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "PathPoint"; }
    unsigned WantedFrameHooks() const override { return 0; }

    PathPointType pathPointType = PathPointType::Move;

    static const Engine::FieldTable<PathPoint>& Fields();
};

}  // namespace Quillo::Scripts::Game::Locations
