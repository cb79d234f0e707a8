#pragma once
// CPU-side pixels. The renderer uploads an image the first time it is drawn and again
// whenever its version changes; the null renderer never uploads.
//
// An image may be deferred: its size is known but its pixels are made (a PNG decoded, a
// picture painted) the first time someone asks for them through Pixels(). Headless runs
// draw nothing and so never pay for pixels they would not show.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct Image {
    int width = 0;
    int height = 0;
    // width * height * 4, rows bottom to top. Empty while the image is deferred: read it
    // through Pixels() unless the image is known to be made in place.
    mutable std::vector<std::uint8_t> rgba;
    std::uint64_t version = 1;       // bump after changing pixels
    std::string name;                // resource path or a description, for errors
    bool filterLinear = true;

    bool Empty() const { return width <= 0 || height <= 0; }
    void Resize(int w, int h) {
        width = w;
        height = h;
        make_ = nullptr;
        rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
        ++version;
    }

    // Size now, pixels on first use. make returns width * height * 4 bytes (anything else
    // leaves the image without pixels, which the renderer reports and draws untextured).
    void Defer(int w, int h, std::function<std::vector<std::uint8_t>()> make) {
        width = w;
        height = h;
        rgba.clear();
        make_ = std::move(make);
        ++version;
    }
    bool deferred() const { return static_cast<bool>(make_); }
    // The pixels, made now if they were deferred.
    const std::vector<std::uint8_t>& Pixels() const {
        if (make_) {
            auto make = std::move(make_);
            make_ = nullptr;
            rgba = make();
        }
        return rgba;
    }

private:
    mutable std::function<std::vector<std::uint8_t>()> make_;
};

}  // namespace Engine
