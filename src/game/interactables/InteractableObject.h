#pragma once
// Marks something whose roping counts for the daily tasks: barrels and boxes by their
// tag, and every robot (on its root and on each body part) as one enemy.
#include "game/interactables/TagType.h"
#include "platform/core/Component.h"

namespace Quillo::Scripts::Game::Interactables {

class InteractableObject : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "InteractableObject"; }
    unsigned WantedFrameHooks() const override { return 0; }

    TagType _tagType = TagType::Default;

    TagType Tag() const { return _tagType; }
    void Initialize(TagType tagType) { _tagType = tagType; }
    // A rope end has just activated the object this sits on.
    void Interact();

    static const Engine::FieldTable<InteractableObject>& Fields();
};

}  // namespace Quillo::Scripts::Game::Interactables
