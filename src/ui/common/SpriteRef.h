#pragma once
// A sprite named by its texture path in an interface template ("Textures/UI Port"). The
// painted textures live among the build's generated assets, which the texture loader
// searches as well as the repository's.
#include "platform/assets/Fields.h"
#include "platform/render/Image.h"

#include <string>

namespace Quillo::Scripts::UI {

struct SpriteRef {
    std::string path;
    const Engine::Image* image = nullptr;

    const Engine::Image* get() const { return image; }
    explicit operator bool() const { return image != nullptr; }
};

}  // namespace Quillo::Scripts::UI

template <>
struct Engine::FieldCodec<Quillo::Scripts::UI::SpriteRef> : Engine::PlainCopy {
    static void Read(Quillo::Scripts::UI::SpriteRef& out, const Engine::Json& j, Engine::FieldReader& r);
    static Engine::Json Write(const Quillo::Scripts::UI::SpriteRef& v) {
        return v.path.empty() ? Engine::Json(nullptr) : Engine::Json(v.path);
    }
};
