// The card back: deep violet with a fine diamond lattice, a gold border inset from the edge
// and a round seal in the middle for the question mark. The rays: white wedges fading out
// from the centre on a see-through ground, tinted by the screen.
#include "OfferTextures.h"

#include <algorithm>
#include <cmath>

namespace Textures {
namespace {

constexpr float kPi = 3.14159265f;

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

float Box(float x, float y, float cx, float cy, float hw, float hh, float round) {
    const float qx = std::abs(x - cx) - hw + round, qy = std::abs(y - cy) - hh + round;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - round;
}

void PaintCardBack(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.Fill([&](int, int, float u, float v) {
        const float lattice = std::abs(std::fmod(u * 10 + v * 10, 1.f) - 0.5f) < 0.06f ||
                              std::abs(std::fmod(u * 10 - v * 10 + 20, 1.f) - 0.5f) < 0.06f;
        const float glow = Clamp01(1 - std::hypot(u - 0.5f, v - 0.5f) * 1.6f);
        return Mix(Mix(Hex(0x3A238F), Hex(0x6A48E0), glow), Hex(0x8C6CFF), lattice * 0.55f);
    });
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float border = std::abs(Box(px, py, w / 2, h / 2, w / 2 - 18, h / 2 - 18, 16)) - 3.5f;
            c.At(x, y) = Mix(c.At(x, y), Hex(0xFFD23F), Clamp01(0.5f - border));
            const float seal = std::hypot(px - w / 2, py - h / 2);
            c.At(x, y) = Mix(c.At(x, y), Hex(0x2A1870), Clamp01(62.5f - seal) * 0.85f);
            c.At(x, y) = Mix(c.At(x, y), Hex(0xFFD23F), Clamp01(0.5f - (std::abs(seal - 62) - 3)));
        }
}

void PaintRays(Canvas& c) {
    c.Clear();
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float dx = x + 0.5f - w / 2, dy = y + 0.5f - h / 2, r = std::hypot(dx, dy) / (w / 2);
            if (r > 1) continue;
            const float a = std::atan2(dy, dx) / (2 * kPi) * 14;
            const float wedge = Clamp01((0.25f - std::abs(a - std::floor(a) - 0.5f)) * 12 + 0.5f);
            const float fade = Clamp01(1 - r) * Clamp01(r * 6);
            c.Over(x, y, Hex(0xFFFFFF), 0.55f * wedge * fade + 0.25f * Clamp01(1 - r * 1.3f));
        }
}

}  // namespace

std::vector<Recipe> OfferTextureRecipes() {
    return {{"UI Card Back", 256, 256, PaintCardBack}, {"UI Rays", 512, 512, PaintRays}};
}

}  // namespace Textures
