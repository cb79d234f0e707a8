#include "platform/render/Renderer.h"

#include "platform/core/Log.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Engine {

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
    Image img;
    std::string err;
    bool ok = ReadPixels(img, err) && WritePng(img, path, err);
    if (!ok) {
        Log::System(LogLevel::Error, "Screenshot '" + path + "' failed: " + err);
        if (error) *error = err;
    }
    return ok;
}

bool WritePng(const Image& image, const std::string& path, std::string& error) {
    if (image.Empty() || image.Pixels().size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "image '" + image.name + "' has no pixels";
        return false;
    }
    if (path.empty()) {
        error = "empty path";
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            error = "cannot create folder '" + target.parent_path().string() + "': " + ec.message();
            return false;
        }
    }
    // PNG rows run top to bottom; ours bottom to top. Written without alpha, so opaque: a
    // frame read from a render target carries whatever alpha blending left there (and three
    // bytes a pixel keep the copy and the encoder's buffers a quarter smaller).
    const auto w = static_cast<std::size_t>(image.width), h = static_cast<std::size_t>(image.height);
    std::vector<std::uint8_t> rows(w * h * 3);
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* src = image.Pixels().data() + (h - 1 - y) * w * 4;
        std::uint8_t* dst = rows.data() + y * w * 3;
        for (std::size_t x = 0; x < w; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    // Encoded in memory and written here, so a full disk or a failing write is caught
    // (stb's own file writer does not look at what fwrite returns).
    std::vector<std::uint8_t> png;
    auto append = [](void* out, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(out)->insert(static_cast<std::vector<std::uint8_t>*>(out)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 3, rows.data(), image.width * 3) || png.empty()) {
        error = "cannot encode '" + image.name + "' as PNG";
        return false;
    }
    rows = {};
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool written = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (f) written = std::fclose(f) == 0 && written;
    if (!written) {
        const int why = errno;
        fs::remove(temp, ec);
        error = "cannot write '" + temp + "' (" + std::strerror(why) + ")";
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        error = "cannot move the PNG into '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace Engine
