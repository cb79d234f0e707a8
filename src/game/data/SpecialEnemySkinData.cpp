/*
 * Builds once, and then shares, the table that ties the data names of a special enemy skin's three
 * texture paths to the string members holding them.
 */
#include "game/data/SpecialEnemySkinData.h"
#include "platform/assets/FieldReaders.h"

namespace Quillo::Scripts::Game::Data {

const Engine::FieldTable<SpecialEnemySkinData>& SpecialEnemySkinData::Fields() {
    static const Engine::FieldTable<SpecialEnemySkinData> table{
        {"specialSkinTexture", &SpecialEnemySkinData::specialSkinTexture},
        {"specialSkinDeadTexture", &SpecialEnemySkinData::specialSkinDeadTexture},
        {"specialSkinPreview", &SpecialEnemySkinData::specialSkinPreview},
    };
    return table;
}

}  // namespace Quillo::Scripts::Game::Data
