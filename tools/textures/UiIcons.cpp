// The main menu's location badges: a harbour anchor over waves, a city skyline at dusk and
// an airliner in a clear sky. Drawn as signed distances, so the edges are smooth; the menu
// shows them inside round frames. And the end screens' marks, a tick and a cross: white
// strokes with round ends and a soft shadow under them, on a see-through ground, so the
// screens can lay them on any badge colour.
#include "UiIcons.h"

#include <algorithm>
#include <cmath>

namespace Textures {
namespace {

constexpr float kPi = 3.14159265f;

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Paints colour c where the distance d(x, y) (pixels, negative inside) is below 0.
template <class D>
void Shape(Canvas& c, Rgb colour, D d, float alpha = 1) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float a = Clamp01(0.5f - d(x + 0.5f, y + 0.5f)) * alpha;
            if (a > 0) c.At(x, y) = Mix(c.At(x, y), colour, a);
        }
}

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
float Box(float x, float y, float cx, float cy, float hw, float hh, float round = 0) {
    const float qx = std::abs(x - cx) - hw + round, qy = std::abs(y - cy) - hh + round;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - round;
}
// A box turned by angle (radians) about its centre.
float TurnedBox(float x, float y, float cx, float cy, float hw, float hh, float angle, float round = 0) {
    const float dx = x - cx, dy = y - cy, ca = std::cos(angle), sa = std::sin(angle);
    return Box(ca * dx + sa * dy, -sa * dx + ca * dy, 0, 0, hw, hh, round);
}

void VerticalGradient(Canvas& c, Rgb top, Rgb bottom) {
    c.Fill([&](int, int, float, float v) { return Mix(top, bottom, v); });
}

void PaintPortIcon(Canvas& c) {
    const float s = c.width() / 128.f;
    VerticalGradient(c, Hex(0x3FA7E0), Hex(0x1B5F99));
    for (int i = 0; i < 2; ++i) {  // two bands of waves along the bottom
        const float base = (100 + i * 12) * s;
        Shape(c, i == 0 ? Hex(0x7CC8F0) : Hex(0x2E86C8), [&](float x, float y) {
            return base + 3 * s * std::sin(x / (9 * s) + i * 1.7f) - y;
        });
    }
    const Rgb white = Hex(0xFDFCF7);
    const float cx = 64 * s;
    Shape(c, white, [&](float x, float y) {  // the ring, the shank and the stock
        const float ring = std::abs(Circle(x, y, cx, 28 * s, 8 * s)) - 3.5f * s;
        const float shank = Box(x, y, cx, 58 * s, 4 * s, 28 * s, 2 * s);
        const float stock = Box(x, y, cx, 46 * s, 18 * s, 4 * s, 3 * s);
        return std::min({ring, shank, stock});
    });
    Shape(c, white, [&](float x, float y) {  // the crown: the lower half of a ring, with flukes
        const float arc = std::abs(Circle(x, y, cx, 62 * s, 28 * s)) - 4 * s;
        const float lower = y < 62 * s ? 1e3f : arc;
        const float flukeL = Circle(x, y, cx - 28 * s, 60 * s, 7 * s);
        const float flukeR = Circle(x, y, cx + 28 * s, 60 * s, 7 * s);
        return std::min({lower, flukeL, flukeR});
    });
}

void PaintCityIcon(Canvas& c) {
    const float s = c.width() / 128.f;
    VerticalGradient(c, Hex(0xF6A04D), Hex(0x8E4FA8));
    Shape(c, Hex(0xFFE2A0), [&](float x, float y) { return Circle(x, y, 88 * s, 40 * s, 14 * s); }, 0.9f);  // low sun
    struct Tower { float cx, top, hw; };
    const Tower back[] = {{18, 58, 10}, {46, 40, 9}, {80, 52, 11}, {110, 46, 10}};
    const Tower front[] = {{30, 70, 12}, {62, 30, 12}, {96, 64, 13}, {122, 78, 8}};
    for (const Tower& t : back)
        Shape(c, Hex(0x5B3A78), [&](float x, float y) { return Box(x, y, t.cx * s, 100 * s, t.hw * s, (100 - t.top) * s); });
    for (const Tower& t : front)
        Shape(c, Hex(0x2A2140), [&](float x, float y) { return Box(x, y, t.cx * s, 110 * s, t.hw * s, (110 - t.top) * s); });
    Shape(c, Hex(0x2A2140), [&](float x, float y) { return Box(x, y, 62 * s, 24 * s, 1.5f * s, 8 * s); });  // mast
    for (const Tower& t : front)  // lit windows in a grid, some dark
        for (float wy = t.top + 6; wy < 124; wy += 9)
            for (float wx = t.cx - t.hw + 4; wx < t.cx + t.hw - 3; wx += 7) {
                if (Hash(static_cast<int>(wx), static_cast<int>(wy), 5) < 0.35f) continue;
                Shape(c, Hex(0xFFD866), [&](float x, float y) { return Box(x, y, (wx + 1.5f) * s, wy * s, 1.6f * s, 2.2f * s); });
            }
}

void PaintAirportIcon(Canvas& c) {
    const float s = c.width() / 128.f;
    VerticalGradient(c, Hex(0x8FD3F4), Hex(0x3C8FD6));
    Shape(c, Hex(0xFFFFFF), [&](float x, float y) {  // two soft clouds
        return std::min({Circle(x, y, 28 * s, 96 * s, 12 * s), Circle(x, y, 42 * s, 100 * s, 10 * s),
                         Circle(x, y, 96 * s, 30 * s, 9 * s), Circle(x, y, 108 * s, 34 * s, 7 * s)});
    }, 0.55f);
    // The airliner flies up and to the right: a fuselage, swept wings and tail planes.
    const float angle = -kPi / 4, ca = std::cos(angle), sa = std::sin(angle);
    auto local = [&](float x, float y, float& u, float& v) {
        const float dx = x - 64 * s, dy = y - 64 * s;
        u = ca * dx - sa * dy;  // along the nose
        v = sa * dx + ca * dy;  // across
    };
    Shape(c, Hex(0xFAFAFA), [&](float x, float y) {
        float u, v;
        local(x, y, u, v);
        const float body = Box(u, v, 0, 0, 40 * s, 6 * s, 6 * s);
        const float wing = TurnedBox(u, v, -2 * s, 0, 7 * s, 36 * s, 0.35f, 3 * s);
        const float tail = TurnedBox(u, v, -34 * s, 0, 4 * s, 14 * s, 0.35f, 2 * s);
        return std::min({body, wing, tail});
    });
    Shape(c, Hex(0x2F6FB5), [&](float x, float y) {  // a stripe of windows along the body
        float u, v;
        local(x, y, u, v);
        return Box(u, v, 8 * s, 0, 22 * s, 1.3f * s, 1 * s);
    });
}

// Distance from (x, y) to the segment a-b.
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - dx * h, py - dy * h);
}

// A mark on a clear canvas: a blurred dark copy a little lower, then the white strokes.
template <class D>
void Mark(Canvas& c, D strokes) {
    c.Clear();
    const float s = c.width() / 128.f;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float d = strokes(x + 0.5f, y + 0.5f - 4 * s);
            const float soft = 6 * s;
            c.Over(x, y, Hex(0x000000), 0.28f * Clamp01((soft - d) / (2 * soft)));
        }
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) c.Over(x, y, Hex(0xFFFFFF), Clamp01(0.5f - strokes(x + 0.5f, y + 0.5f)));
}

void PaintTickIcon(Canvas& c) {
    const float s = c.width() / 128.f, half = 10 * s;
    Mark(c, [&](float x, float y) {
        return std::min(Segment(x, y, 28 * s, 66 * s, 52 * s, 90 * s), Segment(x, y, 52 * s, 90 * s, 100 * s, 38 * s)) - half;
    });
}

void PaintCrossIcon(Canvas& c) {
    const float s = c.width() / 128.f, half = 10 * s;
    Mark(c, [&](float x, float y) {
        return std::min(Segment(x, y, 34 * s, 34 * s, 94 * s, 94 * s), Segment(x, y, 94 * s, 34 * s, 34 * s, 94 * s)) - half;
    });
}

}  // namespace

std::vector<Recipe> UiIconRecipes() {
    return {{"UI Port", 128, 128, PaintPortIcon}, {"UI City", 128, 128, PaintCityIcon}, {"UI Airport", 128, 128, PaintAirportIcon},
            {"UI Tick", 256, 256, PaintTickIcon}, {"UI Cross", 256, 256, PaintCrossIcon}};
}

}  // namespace Textures
