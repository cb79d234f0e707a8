/*
 * Paints small RGBA pictures from signed distances: a shape gives each pixel its distance to an
 * edge, Coverage turns that into antialiased alpha, and Over lays the colour on. Paint runs such a
 * painter over a whole image and rounds it to bytes, while PaintWhenDrawn puts the same work off
 * until the pixels are needed. The finished pictures are function-local statics, so callers may
 * keep references to them.
 */
#include "game/vfx/VfxArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quillo::Scripts::Game::Vfx {
namespace Art {

using glm::vec2;

void Over(Rgba& dst, float r, float g, float b, float a) {
    if (a <= 0) return;
    // Colours are stored unmultiplied by alpha, so the weighted sums are divided by the new alpha;
    // the return above keeps that from being 0. White at 0.5 over opaque black gives out = 1 and a
    // grey of 0.5.
    const float out = a + dst.a * (1 - a);
    dst.r = (r * a + dst.r * dst.a * (1 - a)) / out;
    dst.g = (g * a + dst.g * dst.a * (1 - a)) / out;
    dst.b = (b * a + dst.b * dst.a * (1 - a)) / out;
    dst.a = out;
}

float Capsule(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    // h is the nearest point's place along the segment, clamped so the ends come out round. a and
    // b must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - r;
}

float RoundBox(vec2 p, vec2 centre, vec2 half, float r) {
    // half is the outer half-extent, rounding included: the box is shrunk by r here and grown back
    // by the final - r.
    const vec2 q = glm::abs(p - centre) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

Engine::Image Paint(const char* name, int width, int height, const std::function<void(Rgba&, vec2)>& paint) {
    Engine::Image img;
    img.name = name;
    img.Resize(width, height);
    auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgba c;
            paint(c, vec2(x + 0.5f, y + 0.5f));
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            img.rgba[i] = to8(c.r);
            img.rgba[i + 1] = to8(c.g);
            img.rgba[i + 2] = to8(c.b);
            img.rgba[i + 3] = to8(c.a);
        }
    return img;
}

Engine::Image PaintWhenDrawn(const char* name, int width, int height, std::function<void(Rgba&, vec2)> paint) {
    Engine::Image img;
    img.name = name;
    // name is captured as a bare pointer, so the string must outlive the deferred call, as a
    // literal does.
    img.Defer(width, height, [name, width, height, paint = std::move(paint)] { return Paint(name, width, height, paint).rgba; });
    return img;
}

}  // namespace Art

using glm::vec2;

const Engine::Image& RingImage() {
    static const Engine::Image img = Art::PaintWhenDrawn("Vfx Ring", 128, 128, [](Art::Rgba& c, vec2 p) {
        // Distance from a circle of radius 50: the rim spans radii 40 to 60, inside the picture's
        // 64, and the white band 43 to 57.
        const float d = std::abs(glm::length(p - vec2(64)) - 50);
        Art::Over(c, 0.1f, 0.1f, 0.16f, 0.6f * Art::Coverage(d - 10));
        Art::Over(c, 1, 1, 1, Art::Coverage(d - 7));
    });
    return img;
}

const Engine::Image& SparkImage() {
    static const Engine::Image img = Art::PaintWhenDrawn("Vfx Spark", 64, 64, [](Art::Rgba& c, vec2 p) {
        const vec2 q = glm::abs(p - vec2(32)) / 32.f;
        // Two thin arms that taper to the edge, and a round core.
        const float arms = std::max(std::clamp(1 - q.x, 0.f, 1.f) * std::clamp(1 - q.y * 9, 0.f, 1.f),
                                    std::clamp(1 - q.y, 0.f, 1.f) * std::clamp(1 - q.x * 9, 0.f, 1.f));
        const float core = std::clamp(1.f - glm::length(q) * 2.6f, 0.f, 1.f);
        Art::Over(c, 1, 1, 1, std::min(1.f, arms * 1.4f + core * 2.f));
    });
    return img;
}

const Engine::Image& ShardImage() {
    static const Engine::Image img = Art::PaintWhenDrawn("Vfx Shard", 64, 64, [](Art::Rgba& c, vec2 p) {
        const vec2 q = glm::abs(p - vec2(32));
        // |x|/14 + |y|/30 = 1 is the edge; scaled to pixels for the antialiasing.
        const float d = (q.x / 14.f + q.y / 30.f - 1) * 12;
        const float light = 0.75f + 0.25f * std::clamp((p.y - p.x + 32) / 64, 0.f, 1.f);
        Art::Over(c, 0.45f, 0.5f, 0.58f, Art::Coverage(d));
        // The inset leaves a dark rim of about 2.9 pixels at the sides and 6.25 at the tips, as d
        // grows more slowly along the long axis.
        Art::Over(c, light, light, light, Art::Coverage(d + 2.5f));
    });
    return img;
}

}  // namespace Quillo::Scripts::Game::Vfx
