#pragma once
// CPU-side pixels. The renderer uploads an image the first time it is drawn and again
// whenever its version changes; the null renderer never uploads.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows bottom to top
    std::uint64_t version = 1;       // bump after changing pixels
    std::string name;                // resource path or a description, for errors
    bool filterLinear = true;

    bool Empty() const { return width <= 0 || height <= 0; }
    void Resize(int w, int h) { width = w; height = h; rgba.assign(static_cast<std::size_t>(w) * h * 4, 0); ++version; }
};

}  // namespace Engine
