#pragma once
// Textures by resource path ("Textures/Robot Port"), found through Resources::Locate: the
// painted ones in the build's generated assets (the build writes them), authored ones
// under the resource root. Images stay loaded for the process: materials point at them, so
// the cache is kept when the resource folders change. Their pixels are decoded the first
// time a renderer draws them.
#include "platform/assets/Resources.h"
#include "platform/assets/Result.h"
#include "platform/render/Image.h"

#include <memory>
#include <string>

namespace Quillo::Scripts::Game::Builders {

class Textures {
public:
    // The image, or an error naming the path and where it looked. Successes are cached.
    static Engine::Result<const Engine::Image*> Load(const std::string& path);
};

// PNG bytes into an image with rows bottom to top (the renderer's order); the error
// names displayName.
Engine::Result<std::unique_ptr<Engine::Image>> DecodePng(const std::string& bytes, const std::string& displayName);
// The same, deferred: the header is read now (a file that is no PNG fails here), the pixels
// are decoded on first use (Image::Pixels), so runs that draw nothing never decode.
Engine::Result<std::unique_ptr<Engine::Image>> DeferPng(std::string bytes, const std::string& displayName);

}  // namespace Quillo::Scripts::Game::Builders

// So data assets can name a PNG under the resource root as an asset field.
template <>
struct Engine::AssetLoader<Engine::Image> {
    static constexpr std::string_view extensions[] = {".png"};
    static Engine::Result<std::unique_ptr<Engine::Image>> Load(const Engine::AssetFile& f);
};
