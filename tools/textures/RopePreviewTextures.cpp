// The rope cards: an S of braided rope across a dark card lit in the element's colour, and
// the element on it: flames licking up from the fire rope, frost crystals on the ice rope,
// bolts jumping off the electric rope, a steel dart on the end of the dart rope.
#include "RopePreviewTextures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Textures {
namespace {

constexpr float kPi = 3.14159265f;

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

struct Point {
    float x, y;
};

float Segment(float x, float y, Point a, Point b, float* along = nullptr) {
    const float px = x - a.x, py = y - a.y, dx = b.x - a.x, dy = b.y - a.y;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    if (along) *along = h;
    return std::hypot(px - dx * h, py - dy * h);
}

// The rope's centre line, top left to bottom right, in pixels of a 256 card.
std::vector<Point> RopeLine() {
    std::vector<Point> out;
    for (int i = 0; i <= 64; ++i) {
        const float t = i / 64.f;
        out.push_back({44 + 150 * t + 34 * std::sin(t * 2 * kPi), 38 + 166 * t});
    }
    return out;
}

// Distance to the line and how far along it (0..1) the nearest point is.
float RopeDistance(const std::vector<Point>& line, float x, float y, float& along) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        float h = 0;
        const float d = Segment(x, y, line[i], line[i + 1], &h);
        if (d < best) {
            best = d;
            along = (static_cast<float>(i) + h) / static_cast<float>(line.size() - 1);
        }
    }
    return best;
}

struct Element {
    const char* name;
    Rgb rope, strand, glow, card;
    int kind;  // 0 fire, 1 ice, 2 electric, 3 dart
};

const Element kElements[] = {
    {"Fire", Hex(0xD8461A), Hex(0xFFB03A), Hex(0xFF6A10), Hex(0x2A1010), 0},
    {"Ice", Hex(0x8FD8FF), Hex(0xFFFFFF), Hex(0x5CC8FF), Hex(0x0E1E33), 1},
    {"Electric", Hex(0x3A62D8), Hex(0xFFE14A), Hex(0xFFE14A), Hex(0x10142E), 2},
    {"Dart", Hex(0xB98A52), Hex(0xE8CFA0), Hex(0xC9D6E3), Hex(0x1A1D24), 3},
};

void PaintRopeCard(Canvas& c, const Element& e) {
    const float kHalf = 15;
    const auto line = RopeLine();
    // The card: dark, brighter in the middle, in the element's light.
    c.Fill([&](int, int, float u, float v) {
        const float r = std::hypot(u - 0.5f, v - 0.5f);
        return Mix(Mix(e.card, e.glow, 0.35f * Clamp01(1 - r * 1.6f)), Scale(e.card, 0.6f), Clamp01(r * 1.4f - 0.4f));
    });
    // Glow around the rope.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            float along = 0;
            const float d = RopeDistance(line, x + 0.5f, y + 0.5f, along);
            if (d < kHalf + 26) c.At(x, y) = Mix(c.At(x, y), e.glow, 0.45f * std::pow(Clamp01(1 - (d - kHalf) / 26), 2.f));
        }
    // Flames rise from the fire rope before the rope is drawn over their roots: tongues
    // of fire, yellow at the heart and red at the edge, each its own height.
    if (e.kind == 0)
        for (int k = 0; k < 11; ++k) {
            const Point base = line[static_cast<std::size_t>(3 + k * 6)];
            const float height = 46 + 34 * Hash(k, 0, 701), width = 17 + 8 * Hash(k, 1, 701), lean = 8 * (Hash(k, 2, 701) - 0.5f);
            for (int y = std::max(0, static_cast<int>(base.y - height - 2)); y <= static_cast<int>(base.y + 4); ++y)
                for (int x = static_cast<int>(base.x - width - 12); x <= static_cast<int>(base.x + width + 12); ++x) {
                    const float up = (base.y + 4 - (y + 0.5f)) / (height + 4);  // 0 at the root, 1 at the tip
                    if (up < 0 || up > 1) continue;
                    const float half = width *
                                       std::pow(std::max(0.f, std::sin(kPi * std::min(0.999f, up * 1.15f + 0.05f))), 0.8f) *
                                       (1 - 0.55f * up);
                    const float off = std::abs(x + 0.5f - base.x - lean * up * up);
                    const float cover = Clamp01(half - off + 0.5f);
                    if (cover <= 0) continue;
                    const float core = Clamp01(1 - off / std::max(half, 0.5f)) * (1 - up);
                    const Rgb flame = Mix(Mix(Hex(0xE0200A), Hex(0xFF8A1A), Clamp01(1.4f - up * 1.2f)), Hex(0xFFF3A0), core);
                    c.At(x, y) = Mix(c.At(x, y), flame, cover * 0.95f);
                }
        }
    // The braided rope: strands twisting along it, a dark edge and a lit crest.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            float along = 0;
            const float d = RopeDistance(line, x + 0.5f, y + 0.5f, along);
            if (d > kHalf + 1) continue;
            const float across = d / kHalf;
            const float twist = std::sin((along * 60 + across * 1.4f) * kPi);
            Rgb p = Mix(e.rope, e.strand, 0.35f + 0.35f * twist);
            p = Scale(p, 1.15f - 0.55f * across * across);
            c.At(x, y) = Mix(c.At(x, y), p, Clamp01(kHalf + 1 - d));
        }
    const Point end = line.back();
    switch (e.kind) {
        case 1:  // frost crystals: six-armed stars along and beside the rope
            for (int i = 0; i < 9; ++i) {
                const Point at = line[static_cast<std::size_t>(4 + i * 7)];
                const float cx = at.x + (Hash(i, 0, 711) - 0.5f) * 50, cy = at.y + (Hash(i, 1, 711) - 0.5f) * 40;
                const float r = 8 + 8 * Hash(i, 2, 711);
                for (int arm = 0; arm < 3; ++arm) {
                    const float a = arm * kPi / 3 + 0.3f * i;
                    const Point p0{cx - std::cos(a) * r, cy - std::sin(a) * r}, p1{cx + std::cos(a) * r, cy + std::sin(a) * r};
                    for (int y = static_cast<int>(cy - r - 2); y <= static_cast<int>(cy + r + 2); ++y)
                        for (int x = static_cast<int>(cx - r - 2); x <= static_cast<int>(cx + r + 2); ++x)
                            c.At(x, y) = Mix(c.At(x, y), Hex(0xFFFFFF), Clamp01(1.8f - Segment(x + 0.5f, y + 0.5f, p0, p1)));
                }
            }
            break;
        case 2:  // bolts: zigzags leaping off the rope
            for (int i = 0; i < 5; ++i) {
                const Point at = line[static_cast<std::size_t>(6 + i * 12)];
                const float dir = i % 2 == 0 ? 1.f : -1.f;
                Point prev = at;
                for (int k = 1; k <= 4; ++k) {
                    const Point next{at.x + dir * 14 * k + (k % 2 ? 8 : -8), at.y - 10 * k + 6 * (Hash(i, k, 721) - 0.5f)};
                    for (int y = static_cast<int>(std::min(prev.y, next.y) - 4);
                         y <= static_cast<int>(std::max(prev.y, next.y) + 4); ++y)
                        for (int x = static_cast<int>(std::min(prev.x, next.x) - 4);
                             x <= static_cast<int>(std::max(prev.x, next.x) + 4); ++x) {
                            const float d = Segment(x + 0.5f, y + 0.5f, prev, next);
                            c.At(x, y) = Mix(c.At(x, y), d < 1.4f ? Hex(0xFFFFFF) : e.strand, Clamp01(3.2f - d));
                        }
                    prev = next;
                }
            }
            break;
        case 3: {  // a steel dart on the rope's end, pointing on along it
            const Point before = line[line.size() - 4];
            const float dx = end.x - before.x, dy = end.y - before.y, len = std::hypot(dx, dy);
            const float ux = dx / len, uy = dy / len;
            for (int y = static_cast<int>(end.y - 52); y <= static_cast<int>(end.y + 52); ++y)
                for (int x = static_cast<int>(end.x - 52); x <= static_cast<int>(end.x + 52); ++x) {
                    const float px = x + 0.5f - end.x, py = y + 0.5f - end.y;
                    const float a = px * ux + py * uy, b = -px * uy + py * ux;  // along, across
                    const bool head = a > -6 && a < 44 && std::abs(b) < (44 - a) * 0.42f;
                    const bool collar = a > -18 && a <= -6 && std::abs(b) < 12;
                    if (head) c.At(x, y) = Mix(Hex(0xE8EEF4), Hex(0x6E7882), Clamp01((b + 10) / 20));
                    else if (collar) c.At(x, y) = Hex(0x3C4650);
                }
            break;
        }
        default: break;
    }
    // The card's rim, so it reads as a card in the ring.
    c.Shade([&](int x, int y, float, float) {
        const int d = std::min(std::min(x, c.width() - 1 - x), std::min(y, c.height() - 1 - y));
        return d < 6 ? 0.55f : 1.f;
    });
}

}  // namespace

std::vector<Recipe> RopePreviewTextureRecipes() {
    std::vector<Recipe> all;
    for (const Element& e : kElements)
        all.push_back({std::string("Special Rope Preview ") + e.name, 256, 256, [e](Canvas& c) { PaintRopeCard(c, e); }});
    return all;
}

}  // namespace Textures
