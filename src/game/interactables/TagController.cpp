/*
 * Exposes the tag as the field "_tagType", through one table built on the first call and shared
 * afterwards.
 */
#include "game/interactables/TagController.h"
#include "platform/assets/FieldReaders.h"

namespace Quillo::Scripts::Game::Interactables {

const Engine::FieldTable<TagController>& TagController::Fields() {
    static const Engine::FieldTable<TagController> t{{"_tagType", &TagController::_tagType}};
    return t;
}

}  // namespace Quillo::Scripts::Game::Interactables
