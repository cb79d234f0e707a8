/*
 * Finds a PNG by resource path under the asset roots, reads it whole and wraps it in an image
 * whose pixels are decoded later. Load checks the path, then the cache, then each root in order;
 * the first readable file wins and its image is cached under the requested path. The data-asset
 * loader at the end shares ReadAll and DeferPng but takes a known file and bypasses both the roots
 * and the cache.
 */
#include "game/builders/TextureAssets.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "platform/core/Log.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#ifndef QUILLO_GENERATED_ASSETS_DIR
// Without a definition from the build, both roots fall back to a folder relative to the working
// directory.
#define QUILLO_GENERATED_ASSETS_DIR "assets"
#endif
#ifndef QUILLO_ASSETS_DIR
#define QUILLO_ASSETS_DIR "assets"
#endif

namespace Quillo::Scripts::Game::Builders {
namespace {

namespace fs = std::filesystem;

struct State {
    std::vector<std::string> roots{QUILLO_GENERATED_ASSETS_DIR, QUILLO_ASSETS_DIR};
    // Images are held by pointer, so their addresses stay fixed as the map grows; Load hands those
    // addresses out.
    std::map<std::string, std::unique_ptr<Engine::Image>> cache;
};
State& S() {
    static State s;
    return s;
}

// Paths stay inside the roots: relative, no "..", no drive letters.
bool SafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find(':') != std::string::npos) return false;
    // Compares whole path parts, so "a..b" passes while "a/../b" is refused.
    for (const auto& part : fs::path(path)) if (part == "..") return false;
    return path.find('\\') == std::string::npos;
}

// One read of the whole file: a character at a time showed in every launch's profile.
bool ReadAll(const fs::path& file, std::string& out) {
    // Opening at the end makes tellg return the file size; the seek back to 0 must come before the
    // read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    // A short read sets the stream's fail state, so a partly read file counts as unreadable. An
    // empty file succeeds here and is rejected later by the PNG header check.
    return static_cast<bool>(in.read(out.data(), size));
}

}  // namespace

namespace {

// PNG rows run top to bottom; images here run bottom to top.
std::vector<std::uint8_t> FlipRows(const stbi_uc* pixels, int w, int h) {
    // Four bytes per pixel, matching the 4 channels both decoders request. Row y lands at h - 1 -
    // y: with h = 3, row 0 goes to 2 and row 1 stays.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&out[static_cast<std::size_t>(h - 1 - y) * row], pixels + y * row, row);
    return out;
}

}  // namespace

Engine::Result<std::unique_ptr<Engine::Image>> DecodePng(const std::string& bytes, const std::string& displayName) {
    using R = Engine::Result<std::unique_ptr<Engine::Image>>;
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file holds; channels only receives the file's
    // own count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                            &w, &h, &channels, 4);
    if (!pixels) return R::Fail(displayName + ": not a readable PNG (" + stbi_failure_reason() + ")");
    auto img = std::make_unique<Engine::Image>();
    img->width = w;
    img->height = h;
    img->name = displayName;
    img->rgba = FlipRows(pixels, w, h);
    stbi_image_free(pixels);
    return img;
}

Engine::Result<std::unique_ptr<Engine::Image>> DeferPng(std::string bytes, const std::string& displayName) {
    using R = Engine::Result<std::unique_ptr<Engine::Image>>;
    int w = 0, h = 0, channels = 0;
    // The header alone: size and a sanity check now, the pixels when a renderer wants them.
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h, &channels))
        return R::Fail(displayName + ": not a readable PNG (" + stbi_failure_reason() + ")");
    auto img = std::make_unique<Engine::Image>();
    img->name = displayName;
    // The closure owns the compressed bytes, because decoding can happen long after this call
    // returns. It also keeps the header's size to check the decoded one against.
    img->Defer(w, h, [bytes = std::move(bytes), displayName, w, h]() -> std::vector<std::uint8_t> {
        int dw = 0, dh = 0, dc = 0;
        stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                                &dw, &dh, &dc, 4);
        // FlipRows copies by the header's w and h, so a decode of another size would make it read
        // the wrong rows or run past the buffer.
        if (!pixels || dw != w || dh != h) {
            Engine::Log::Error(displayName + ": not a readable PNG (" + (pixels ? "size changed" : stbi_failure_reason()) + ")");
            if (pixels) stbi_image_free(pixels);
            // No Result can reach the original caller by now, so the failure is logged and an
            // empty pixel list stands for it.
            return {};
        }
        auto out = FlipRows(pixels, w, h);
        stbi_image_free(pixels);
        return out;
    });
    return img;
}

Engine::Result<const Engine::Image*> Textures::Load(const std::string& path) {
    using R = Engine::Result<const Engine::Image*>;
    if (!SafePath(path)) return R::Fail("Textures: refused path \"" + path + "\" (must be relative, inside the assets)");
    State& s = S();
    if (auto it = s.cache.find(path); it != s.cache.end()) return R(it->second.get());
    std::string tried;
    for (const auto& root : s.roots) {
        const fs::path file = fs::path(root) / (path + ".png");
        std::string bytes;
        if (!ReadAll(file, bytes)) {
            tried += (tried.empty() ? "" : ", ") + file.string();
            continue;
        }
        auto img = DeferPng(std::move(bytes), path + ".png");
        // A file that reads but is no PNG ends the search: later roots are tried only when a file
        // cannot be read.
        if (!img) return R::Fail(img.error);
        img.value->name = path;
        // Taken before the move, which leaves img.value null.
        const Engine::Image* out = img.value.get();
        s.cache[path] = std::move(img.value);
        return R(out);
    }
    return R::Fail("Textures: no texture \"" + path + "\" (looked for " + tried + ")");
}

// Affects later searches only; textures already cached are still returned from the cache, whatever
// root they came from.
void Textures::SetRoots(std::vector<std::string> roots) { S().roots = std::move(roots); }
const std::vector<std::string>& Textures::Roots() { return S().roots; }

}  // namespace Quillo::Scripts::Game::Builders

// The caller owns the returned image. Errors use displayName, while the finished image is named by
// its asset path.
Engine::Result<std::unique_ptr<Engine::Image>> Engine::AssetLoader<Engine::Image>::Load(const Engine::AssetFile& f) {
    std::string bytes;
    if (!Quillo::Scripts::Game::Builders::ReadAll(f.file, bytes)) return Result<std::unique_ptr<Image>>::Fail(f.displayName + ": cannot be read");
    auto img = Quillo::Scripts::Game::Builders::DeferPng(std::move(bytes), f.displayName);
    if (img) img.value->name = f.path;
    return img;
}
