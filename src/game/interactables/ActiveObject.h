#pragma once
#include "game/interactables/TagType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Quillo::Scripts::Game::Rope {
class EndOfRopeController;
}

namespace Quillo::Scripts::Game::Interactables {

// The base of everything a rope end can activate. It keeps the ends that landed on it
// (at most four) and takes their ropes away when it goes.
class ActiveObject : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "ActiveObject"; }
    unsigned WantedFrameHooks() const override { return 0; }

    // Both ends of a rope have landed: one of them is on this object.
    virtual void Activate(int damage, TagType tagType);
    // One of the ropes that held this object went away.
    virtual void Deactivate();
    // Whether this is a body part of a robot that has died (a rope landing on it makes no
    // collision sound then).
    virtual bool BelongsToDeadEnemy() const { return false; }

    void AddEndOfRopeController(Rope::EndOfRopeController* endOfRopeController);
    // Destroys every rope attached to this object.
    void DeactivateRopes();

    const std::vector<Engine::Ref<Rope::EndOfRopeController>>& EndOfRopeControllers() const { return endOfRopeControllers; }

    void OnDestroy() override;

    int HitCount = 0;
    bool IsActive = false;

    static constexpr int MaxEndsOfRope = 4;

protected:
    std::vector<Engine::Ref<Rope::EndOfRopeController>> endOfRopeControllers;
};

}  // namespace Quillo::Scripts::Game::Interactables
