/*
 * Reads a template value into a SpriteRef: null or an empty string leaves it without an image,
 * other strings are loaded as textures, and other JSON types are reported.
 */
#include "ui/common/SpriteRef.h"

#include "game/builders/TextureAssets.h"

void Engine::FieldCodec<Quillo::Scripts::UI::SpriteRef>::Read(Quillo::Scripts::UI::SpriteRef& out, const Engine::Json& j,
                                                             Engine::FieldReader& r) {
    out = {};
    if (j.is_null()) return;
    if (!j.is_string()) return detail::ExpectedError(r, "a texture path", j);
    out.path = j.get<std::string>();
    if (out.path.empty()) return;
    auto image = Quillo::Scripts::Game::Builders::Textures::Load(out.path);
    if (!image.ok()) {
        // The path stays set after a failed load, so Write still returns it while get() gives
        // null.
        r.Error("cannot load \"" + out.path + "\": " + image.error);
        return;
    }
    out.image = image.value;
}
