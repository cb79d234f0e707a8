#pragma once
// A field naming a texture by path ("Textures/Robot Port"), for data assets and template
// components. It resolves through Textures::Load, so the painted textures in the build
// tree are found as well as authored ones; a bad path is an error naming the field.
#include "game/builders/TextureAssets.h"

#include "platform/assets/Fields.h"

#include <string>

namespace Quillo::Scripts::Game::Builders {

class TextureRef {
public:
    TextureRef() = default;
    const std::string& path() const { return path_; }
    const Engine::Image* get() const { return image_; }
    const Engine::Image* operator->() const { return image_; }
    explicit operator bool() const { return image_ != nullptr; }

    // Loads by path; an empty path is an empty reference.
    Engine::Status Set(const std::string& path) {
        path_ = path;
        image_ = nullptr;
        if (path.empty()) return {};
        auto r = Textures::Load(path);
        if (!r) return Engine::Status::Fail(r.error);
        image_ = r.value;
        return {};
    }

private:
    std::string path_;
    const Engine::Image* image_ = nullptr;
};

}  // namespace Quillo::Scripts::Game::Builders

// Read and written in TextureRef.cpp, so the type's users need no JSON library.
template <>
struct Engine::FieldCodec<Quillo::Scripts::Game::Builders::TextureRef> : Engine::PlainCopy {
    using Ref = Quillo::Scripts::Game::Builders::TextureRef;
    static void Read(Ref& out, const Json& j, FieldReader& r);
    static Json Write(const Ref& v);
};
