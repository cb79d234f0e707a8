#pragma once
#include "game/interactables/TagType.h"
#include "platform/core/Component.h"

namespace Quillo::Scripts::Game::Interactables {

// Puts a TagType on a hazard or prop; rope ends and body parts look it up in the hit
// object and its parents.
class TagController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "TagController"; }
    unsigned WantedFrameHooks() const override { return 0; }

    Interactables::TagType _tagType = Interactables::TagType::Default;

    Interactables::TagType TagType() const { return _tagType; }

    static const Engine::FieldTable<TagController>& Fields();
};

}  // namespace Quillo::Scripts::Game::Interactables
