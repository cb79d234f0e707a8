#pragma once
// Counting the pixels of a rendered frame around a screen point, for checks that a piece
// of the picture is where it should be.
#include "platform/render/Image.h"

#include <cstddef>
#include <cstdint>

namespace QuilloTest {

// Pixels within half of (x, y) (screen pixels, origin bottom-left) that pass pred.
template <class Pred>
int CountPixels(const Engine::Image& img, float x, float y, int half, const Pred& pred) {
    int n = 0;
    for (int py = static_cast<int>(y) - half; py < static_cast<int>(y) + half; ++py)
        for (int px = static_cast<int>(x) - half; px < static_cast<int>(x) + half; ++px) {
            if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
            n += pred(&img.rgba[(static_cast<std::size_t>(py) * img.width + px) * 4]) ? 1 : 0;
        }
    return n;
}

}  // namespace QuilloTest
