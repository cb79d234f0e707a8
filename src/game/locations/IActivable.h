#pragma once

namespace Quillo::Scripts::Game::Locations {

// A moving obstacle the character switches on when it reaches the obstacle's platform.
class IActivable {
public:
    virtual ~IActivable() = default;
    virtual void Activate(bool isActive) = 0;
};

}  // namespace Quillo::Scripts::Game::Locations
