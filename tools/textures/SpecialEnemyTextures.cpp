/*
 * Paints the special robots' liveries, three pictures for each row of one table. A shared function
 * turns a livery and a position into a colour; the live skin adds panel details over it, the dead
 * skin darkens the finished live one, and the preview card uses it for both the backdrop and the
 * head. Nothing is painted when the list is built: each recipe holds a painter that runs once it
 * is handed a canvas.
 */
#include "SpecialEnemyTextures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Textures {
namespace {

struct Special {
    const char* name;
    Rgb base, second, trim;
    // Camouflage also draws on seed + 1 and seed + 2, and soot on seed + 50, so keep rows far
    // enough apart: Camo takes 103 to 105 and Candy starts at 107.
    int seed;
    int pattern;  // 0 rust patches, 1 camouflage blots, 2 candy stripes, 3 polished chrome
};

const Special kSpecials[] = {
    {"Rust", Hex(0x9A4A22), Hex(0xC9782F), Hex(0x3B2418), 101, 0},
    {"Camo", Hex(0x4E6B34), Hex(0x8A8A4E), Hex(0x2A3420), 103, 1},
    {"Candy", Hex(0xF06AA8), Hex(0xFFF2F7), Hex(0x7A2E5C), 107, 2},
    {"Chrome", Hex(0xB9C4CF), Hex(0xF4F8FB), Hex(0x4B5561), 109, 3},
};

Rgb Pattern(const Special& s, float u, float v) {
    switch (s.pattern) {
        case 0: {  // old paint flaking off to rust
            // Rust starts at n = 0.55 and is full at 0.8. Just below the threshold the paint is
            // scaled by about 0.99, so the two branches meet without a visible step.
            const float n = Fbm(u, v, 5, 4, s.seed);
            return n > 0.55f ? Mix(s.base, s.second, std::min(1.f, (n - 0.55f) * 4)) : Scale(s.base, 0.8f + 0.35f * n);
        }
        case 1: {  // three-tone blots
            const float a = Fbm(u, v, 3, 3, s.seed), b = Fbm(u + 0.37f, v + 0.11f, 4, 3, s.seed + 1);
            const float grain = 0.88f + 0.2f * Fbm(u, v, 16, 2, s.seed + 2);  // cloth weave
            if (a > 0.58f) return Scale(s.trim, grain);
            if (b > 0.55f) return Scale(s.second, grain);
            return Scale(s.base, grain);
        }
        case 2: {  // diagonal stripes
            // Moving u or v by 1 adds 8 bands, an even number, so the stripes match up where the
            // texture repeats.
            const bool stripe = static_cast<int>(std::floor((u + v) * 8)) % 2 == 0;
            return Scale(stripe ? s.base : s.second, 0.92f + 0.1f * Fbm(u, v, 8, 2, s.seed));
        }
        default: {  // brushed metal with a sky reflection band
            const float brush = 0.85f + 0.15f * Fbm(u * 0.2f, v * 6, 6, 2, s.seed);
            const float band = std::exp(-std::pow((v - 0.35f) * 6, 2.f));
            return Mix(Scale(s.base, brush), s.second, 0.6f * band);
        }
    }
}

void PaintLive(Canvas& c, const Special& s) {
    const int w = c.width(), h = c.height();
    c.Fill([&](int, int, float u, float v) { return Pattern(s, u, v); });
    // Panels: bevelled border, a seam, rivets, so box faces read as plates.
    c.Shade([&](int x, int y, float, float) {
        const int d = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
        if (d < 4) return 0.45f;
        // The bevel falls from 1.10 at d = 4 to 1.00 at d = 9, running smoothly into the flat
        // panel.
        if (d < 10) return 1.18f - 0.02f * d;
        return 1.f;
    });
    c.Rect(8, h / 2, w - 8, h / 2 + 3, Scale(s.trim, 0.8f));
    for (float rx : {18.f, w - 18.f})
        for (float ry : {18.f, h - 18.f}) c.Rivet(rx, ry, 5, Scale(s.base, 0.9f));
}

void PaintDead(Canvas& c, const Special& s) {
    PaintLive(c, s);
    const Rgb soot = Hex(0x1A1715);
    c.Fill([&](int x, int y, float u, float v) {
        const float n = Fbm(u, v, 5, 5, s.seed + 50);
        // Reads back the live pixel, so PaintLive must have run first.
        return Mix(c.At(x, y), soot, std::clamp(0.55f + 0.5f * (n - 0.4f), 0.f, 0.92f));
    });
}

// The carousel card: the livery behind a robot's head.
void PaintPreview(Canvas& c, const Special& s) {
    const int w = c.width(), h = c.height();
    c.Fill([&](int, int, float u, float v) { return Mix(Pattern(s, u, v), Hex(0x141D33), 0.35f + 0.3f * v); });
    const int hx0 = w / 4, hx1 = 3 * w / 4, hy0 = h / 3, hy1 = 5 * h / 6;
    c.Rect(hx0 - 4, hy0 - 4, hx1 + 4, hy1 + 4, Scale(s.trim, 0.6f));
    // Samples the pattern at card coordinates, so the head's markings line up with the dimmed
    // backdrop.
    for (int y = hy0; y < hy1; ++y)
        for (int x = hx0; x < hx1; ++x) c.At(x, y) = Scale(Pattern(s, x / static_cast<float>(w), y / static_cast<float>(h)), 1.1f);
    // Eyes, a visor, an antenna.
    c.Rect(hx0 + 18, hy0 + 40, hx1 - 18, hy0 + 86, Hex(0x111820));
    c.Disc(w * 0.4f, hy0 + 63, 13, Hex(0x6FE3FF));
    c.Disc(w * 0.6f, hy0 + 63, 13, Hex(0x6FE3FF));
    c.Rect(hx0 + 40, hy1 - 34, hx1 - 40, hy1 - 24, Scale(s.trim, 0.9f));
    c.Rect(w / 2 - 3, hy0 - 40, w / 2 + 3, hy0 - 4, s.trim);
    c.Disc(w / 2.f, hy0 - 44.f, 9, Hex(0xFF5A5A));
}

}  // namespace

std::vector<Recipe> SpecialEnemyTextureRecipes() {
    std::vector<Recipe> all;
    for (const Special& s : kSpecials) {
        const std::string name = s.name;
        // Captures the livery by value, so the painter doesn't depend on the loop's reference.
        all.push_back({"Special Enemy " + name, 256, 256, [s](Canvas& c) { PaintLive(c, s); }});
        all.push_back({"Special Enemy Dead " + name, 256, 256, [s](Canvas& c) { PaintDead(c, s); }});
        all.push_back({"Special Enemy Preview " + name, 256, 256, [s](Canvas& c) { PaintPreview(c, s); }});
    }
    return all;
}

}  // namespace Textures
