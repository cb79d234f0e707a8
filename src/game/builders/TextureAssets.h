#pragma once
// Textures by resource path ("Textures/Robot Port"). The painted ones live in the build
// tree's assets (the build writes them), authored ones in the repository's assets/; both
// are searched, in that order. Images stay loaded for the process: materials point at them.
// Their pixels are decoded the first time a renderer draws them.
#include "platform/assets/Resources.h"
#include "platform/assets/Result.h"
#include "platform/render/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace Quillo::Scripts::Game::Builders {

class Textures {
public:
    // The image, or an error naming the path and where it looked. Successes are cached.
    static Engine::Result<const Engine::Image*> Load(const std::string& path);
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();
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
