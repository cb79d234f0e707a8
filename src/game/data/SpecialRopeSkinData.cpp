/*
 * Builds once, and then shares, the table that ties a special rope skin's two data names to their
 * string members.
 */
#include "game/data/SpecialRopeSkinData.h"
#include "platform/assets/FieldReaders.h"

namespace Quillo::Scripts::Game::Data {

const Engine::FieldTable<SpecialRopeSkinData>& SpecialRopeSkinData::Fields() {
    static const Engine::FieldTable<SpecialRopeSkinData> table{
        {"specialSkinPreview", &SpecialRopeSkinData::specialSkinPreview},
        {"ropeController", &SpecialRopeSkinData::ropeController},
    };
    return table;
}

}  // namespace Quillo::Scripts::Game::Data
