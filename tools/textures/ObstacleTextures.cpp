#include "ObstacleTextures.h"

#include <algorithm>
#include <cmath>

namespace Textures {
namespace {

constexpr float kPi = 3.14159265f;

// Light slats with gaps and a red "fragile" stripe: it must not pass for the solid crate.
void PaintFragileCrate(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.Fill([&](int, int y, float u, float v) {
        const int slat = y / 52;
        const float grain = Fbm(u * 0.4f + slat * 0.31f, v * 4, 8, 4, 300 + slat);
        Rgb p = Mix(Hex(0xD8B77F), Hex(0xF0D9A8), grain);
        if (y % 52 > 44) p = Hex(0x3A2612);  // the gaps between slats
        return Scale(p, 0.9f + 0.15f * Hash(slat, 0, 301));
    });
    c.Rect(0, 0, 18, h, Hex(0xA77A45));
    c.Rect(w - 18, 0, w, h, Hex(0xA77A45));
    c.Rect(0, h / 2 - 14, w, h / 2 + 14, Hex(0xC0281F));
    for (int x = 24; x < w - 24; x += 28) c.Rect(x, h / 2 - 6, x + 14, h / 2 + 6, Hex(0xF4F1E8));
    for (float ny : {12.f, h - 12.f})
        for (float nx : {9.f, w - 9.f}) c.Rivet(nx, ny, 3, Hex(0x505050));
}

// Dark forged steel with hammer marks; the band and the spikes are other materials.
void PaintSpikedBall(Canvas& c) {
    c.Fill([&](int x, int y, float u, float v) {
        const float n = Fbm(u, v, 8, 4, 310);
        Rgb p = Mix(Hex(0x2B2E33), Hex(0x565B63), n);
        if (Hash(x / 6, y / 6, 311) > 0.93f) p = Scale(p, 1.35f);
        return p;
    });
}

// Diagonal yellow and black stripes.
void PaintHazardStripes(Canvas& c) {
    c.Fill([&](int x, int y, float u, float v) {
        const bool yellow = ((x + y) / 32) % 2 == 0;
        Rgb p = yellow ? Hex(0xF2C21B) : Hex(0x1B1B1D);
        // Scuffed paint: worn to bare metal here and there.
        const float wear = Fbm(u, v, 8, 4, 321);
        if (wear > 0.7f) p = Mix(p, Hex(0x8A8F96), (wear - 0.7f) * 2.5f);
        return Scale(p, 0.85f + 0.2f * Fbm(u, v, 6, 3, 320) + 0.05f * Hash(x, y, 322));
    });
}

// A woven black mat with a blue rim and a white target ring.
void PaintTrampolineMat(Canvas& c) {
    const float cx = c.width() / 2.f, cy = c.height() / 2.f, R = c.width() / 2.f;
    c.Fill([&](int x, int y, float, float) {
        const float r = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / R;
        Rgb p = ((x / 4 + y / 4) % 2) ? Hex(0x1E1F24) : Hex(0x2A2C33);
        if (r > 0.86f) p = Hex(0x1F6FD6);
        if (std::abs(r - 0.5f) < 0.04f || r < 0.1f) p = Hex(0xEDEDED);
        return Scale(p, 0.85f + 0.25f * Fbm(x / 256.f, y / 256.f, 8, 3, 340) + 0.06f * Hash(x, y, 341));
    });
}

// Copper wire wound round the coil: fine bright rings along v.
void PaintCopperCoil(Canvas& c) {
    c.Fill([&](int, int y, float u, float v) {
        const float ring = 0.5f + 0.5f * std::sin(y * kPi / 3.f);
        const float sheen = 0.75f + 0.35f * std::pow(std::max(0.f, std::cos((u - 0.3f) * 2 * kPi)), 4.f);
        Rgb p = Mix(Hex(0x8A4B1F), Hex(0xE89A5A), ring);
        return Scale(p, sheen * (0.9f + 0.15f * Fbm(u, v, 6, 3, 330)));
    });
}

}  // namespace

std::vector<Recipe> ObstacleTextureRecipes() {
    return {{"Fragile Crate", 256, 256, PaintFragileCrate},
            {"Spiked Ball", 256, 256, PaintSpikedBall},
            {"Hazard Stripes", 256, 256, PaintHazardStripes},
            {"Trampoline Mat", 256, 256, PaintTrampolineMat},
            {"Copper Coil", 256, 256, PaintCopperCoil}};
}

}  // namespace Textures
