/*
 * Binds material keys to getter and setter pairs rather than plain members, because the values
 * live in the private engine material. Setting mainTexture updates the reference and the
 * material's image pointer together; skyExponent alone does not switch the shader to the gradient.
 */
#include "game/data/MaterialData.h"
#include "platform/assets/FieldReaders.h"

namespace Quillo::Scripts::Game::Data {

const Engine::FieldTable<MaterialData>& MaterialData::Fields() {
    using T = Engine::FieldTable<MaterialData>;
    static const T table{
        T::Property("name", &MaterialData::name, &MaterialData::SetName),
        T::Property("color", &MaterialData::color, &MaterialData::SetColor),
        T::Property("mainTexture", &MaterialData::mainTexture, &MaterialData::SetMainTexture),
        T::Property("skyTop", &MaterialData::skyTop, &MaterialData::SetSkyTop),
        T::Property("skyBottom", &MaterialData::skyBottom, &MaterialData::SetSkyBottom),
        T::Property("skyExponent", &MaterialData::skyExponent, &MaterialData::SetSkyExponent),
    };
    return table;
}

}  // namespace Quillo::Scripts::Game::Data
