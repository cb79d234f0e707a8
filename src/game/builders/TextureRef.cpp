/*
 * Converts a texture reference to and from JSON: null clears it, a string is loaded through Set,
 * and an empty path is written back as null.
 */
#include "game/builders/TextureRef.h"
#include "platform/assets/FieldReaders.h"

using Ref = Quillo::Scripts::Game::Builders::TextureRef;

void Engine::FieldCodec<Ref>::Read(Ref& out, const Json& j, FieldReader& r) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) return detail::ExpectedError(r, "a texture path", j);
    // Set stores the path even when loading fails, so writing the field back keeps the authored
    // name.
    if (auto s = out.Set(j.get<std::string>()); !s) r.Error(s.error);
}

Engine::Json Engine::FieldCodec<Ref>::Write(const Ref& v) { return v.path().empty() ? Json(nullptr) : Json(v.path()); }
