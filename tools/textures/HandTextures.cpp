// The hand skins' surfaces and their shop pictures.
//
// Surfaces that several skins share (rubber, knit, leather, plate, robot metal) are painted
// in light neutral tones and tinted by each skin's material; the Epic ones (gold, magma,
// circuit) and bare skin carry their own colours. Spheres map u around and v from pole to
// pole, so every pattern tiles in u.
//
// The pictures are an open hand drawn as signed distances on a see-through ground, in the
// skin's style: the button lays them on its own background. Epic pictures get a halo and
// sparkles, so they read as special from across the grid.
#include "HandTextures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Textures {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// ---- surfaces ---------------------------------------------------------------------------

void PaintSkin(Canvas& c) {
    c.Fill([](int, int, float u, float v) {
        const float blotch = Fbm(u, v, 4, 4, 501), pores = Fbm(u, v, 32, 2, 502);
        return Scale(Mix(Hex(0xF2C9A0), Hex(0xE9AE86), 0.45f * blotch), 0.94f + 0.1f * pores);
    });
}

// Smooth rubber: a soft sheen band (the material's tint gives the colour).
void PaintRubber(Canvas& c) {
    c.Fill([](int, int, float u, float v) {
        const float sheen = std::exp(-std::pow((v - 0.32f) * 7, 2.f));
        const float grain = Fbm(u, v, 16, 2, 511);
        return Scale(Mix(Hex(0xD8D8D8), Hex(0xFFFFFF), 0.8f * sheen), 0.95f + 0.06f * grain);
    });
}

// Knitted wool: rows of small V stitches.
void PaintKnit(Canvas& c) {
    c.Fill([](int, int, float u, float v) {
        const float cols = 24, rows = 20;
        const float fu = u * cols - std::floor(u * cols), fv = v * rows - std::floor(v * rows);
        const float vee = std::abs(fu - 0.5f) * 2;                        // 0 in the middle of a stitch
        const float loop = 1 - std::abs(fv - vee * 0.5f - 0.25f) * 2.2f;  // the slanted strand
        const float fuzz = Fbm(u, v, 32, 2, 521);
        return Scale(Hex(0xF0F0F0), 0.72f + 0.28f * Clamp01(loop) + 0.06f * fuzz);
    });
}

// Leather: creased grain and a stitched seam around the middle.
void PaintLeather(Canvas& c) {
    const int h = c.height();
    c.Fill([](int, int, float u, float v) {
        const float grain = Fbm(u, v, 12, 3, 531), crease = Fbm(u * 0.5f, v * 3, 4, 2, 532);
        return Scale(Hex(0xE2E2E2), 0.78f + 0.2f * grain - 0.12f * std::max(0.f, crease - 0.6f) * 4);
    });
    for (int x = 0; x < c.width(); x += 12) c.Rect(x, h / 2 - 2, x + 7, h / 2 + 2, Hex(0xFFFFFF), 0.85f);
}

// Armour plate: brushed metal with bevelled panels and rivets.
void PaintPlate(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.Fill([](int, int, float u, float v) {
        const float brush = Fbm(u * 0.25f, v * 8, 8, 2, 541);
        const float band = std::exp(-std::pow((v - 0.3f) * 5, 2.f));
        return Mix(Scale(Hex(0xC8C8C8), 0.82f + 0.2f * brush), Hex(0xFFFFFF), 0.55f * band);
    });
    for (int px = 0; px < w; px += w / 4) {
        c.Rect(px, 0, px + 3, h, Hex(0x5A5A5A), 0.8f);
        c.Rect(px + 3, 0, px + 5, h, Hex(0xFFFFFF), 0.5f);
        for (int ry = 24; ry < h; ry += 64) c.Rivet(px + 14.f, static_cast<float>(ry), 4, Hex(0xBDBDBD));
    }
}

// A robot's metal: panel lines, a vent and bolts on a cool grey.
void PaintRobot(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.Fill([](int, int, float u, float v) { return Scale(Hex(0xD4D8DE), 0.86f + 0.16f * Fbm(u, v, 6, 3, 551)); });
    c.Shade([&](int x, int y, float, float) {
        const int d = std::min(std::min(x % (w / 2), w / 2 - 1 - x % (w / 2)), std::min(y % (h / 2), h / 2 - 1 - y % (h / 2)));
        if (d < 3) return 0.5f;
        if (d < 7) return 1.15f;
        return 1.f;
    });
    for (int i = 0; i < 4; ++i) c.Rect(w / 2 + 20, 30 + i * 10, w - 20, 34 + i * 10, Hex(0x30343A));
    for (float bx : {14.f, w / 2.f - 14, w / 2.f + 14, w - 14.f})
        for (float by : {14.f, h / 2.f - 14, h / 2.f + 14, h - 14.f}) c.Rivet(bx, by, 4, Hex(0xAEB4BC));
}

// Polished gold: a warm base, a bright reflection band and fine streaks, so it shines under
// a light that has no highlight of its own.
void PaintGold(Canvas& c) {
    c.Fill([](int, int, float u, float v) {
        const float band = std::exp(-std::pow((v - 0.3f) * 6, 2.f)), low = std::exp(-std::pow((v - 0.72f) * 9, 2.f));
        const float streak = Fbm(u * 0.3f, v * 10, 6, 2, 561);
        Rgb p = Mix(Hex(0xE0A010), Hex(0xFFD23A), 0.5f + 0.3f * streak);
        p = Mix(p, Hex(0xFFF6C8), 0.75f * band);
        return Mix(p, Hex(0xFFE27A), 0.5f * low);
    });
}

// Cooled lava: dark rock split by glowing cracks.
void PaintMagma(Canvas& c) {
    c.Fill([](int, int, float u, float v) {
        const float n = Fbm(u, v, 5, 4, 571), crack = std::abs(Fbm(u, v, 3, 3, 572) - 0.5f);
        Rgb rock = Scale(Mix(Hex(0x2A1612), Hex(0x4A2418), n), 0.9f + 0.2f * Fbm(u, v, 20, 2, 573));
        const float hot = Clamp01(1 - crack / 0.05f);
        rock = Mix(rock, Hex(0xFF5A0A), hot);
        return Mix(rock, Hex(0xFFD040), Clamp01(1 - crack / 0.018f));
    });
}

// Dark plating with neon traces and pads.
void PaintCircuit(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.Fill([](int, int, float u, float v) { return Scale(Hex(0x161C24), 0.85f + 0.3f * Fbm(u, v, 8, 2, 581)); });
    const Rgb neon = Hex(0x39FF8F);
    for (int i = 0; i < 10; ++i) {
        const int x0 = static_cast<int>(Hash(i, 0, 582) * w), y0 = static_cast<int>(Hash(i, 1, 582) * h);
        const int len = 40 + static_cast<int>(Hash(i, 2, 582) * 80);
        const bool across = Hash(i, 3, 582) < 0.5f;
        if (across) c.Rect(x0, y0, x0 + len, y0 + 3, neon);
        else c.Rect(x0, y0, x0 + 3, y0 + len, neon);
        const int x1 = across ? x0 + len : x0 + 1, y1 = across ? y0 + 1 : y0 + len;
        c.Disc(static_cast<float>(x1), static_cast<float>(y1), 5, neon);
        c.Disc(static_cast<float>(x1), static_cast<float>(y1), 2, Hex(0x0C2A1A));
    }
}

// ---- pictures ---------------------------------------------------------------------------

enum class Style { Bare, Rubber, Knit, Leather, Plate, Robot, Spikes, Jewel, Magma, Neon };

struct Icon {
    const char* name;
    Style style;
    Rgb base, second, accent;  // the hand, the cuff or plates, the gem or glow
    bool mitten = false;
    bool epic = false;
};

const Icon kIcons[] = {
    {"Classic", Style::Bare, Hex(0xF2C9A0), Hex(0x2D3A55), Hex(0xFFFFFF)},
    {"Coral", Style::Rubber, Hex(0xFF7F6A), Hex(0xF7F3EE), Hex(0xFFFFFF)},
    {"Lemon", Style::Rubber, Hex(0xFFE066), Hex(0xF2A81D), Hex(0xFFFFFF)},
    {"Mint", Style::Knit, Hex(0x7FE0B8), Hex(0xF7F3EE), Hex(0xFFFFFF), true},
    {"Sky", Style::Knit, Hex(0x6FB6FF), Hex(0x23365F), Hex(0xFFFFFF), true},
    {"Slate", Style::Leather, Hex(0x8796A8), Hex(0x2E3440), Hex(0xFFFFFF)},
    {"Amethyst", Style::Plate, Hex(0x9255D8), Hex(0xD9C2FF), Hex(0xFFFFFF)},
    {"Jade", Style::Plate, Hex(0x1F9E64), Hex(0xB8F0D0), Hex(0xFFFFFF)},
    {"Cobalt", Style::Robot, Hex(0x2853D6), Hex(0x272C35), Hex(0x8FD8FF)},
    {"Ember", Style::Spikes, Hex(0xE8501E), Hex(0x3A3F47), Hex(0xFFB347)},
    {"Gold", Style::Jewel, Hex(0xFFC21A), Hex(0xFFE27A), Hex(0xE0162B), false, true},
    {"Magma", Style::Magma, Hex(0x3A1C14), Hex(0x241210), Hex(0xFF6A10), false, true},
    {"Neon", Style::Neon, Hex(0x1A222C), Hex(0x10151C), Hex(0x39FF8F), false, true},
};

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
float Box(float x, float y, float cx, float cy, float hw, float hh, float round = 0) {
    const float qx = std::abs(x - cx) - hw + round, qy = std::abs(y - cy) - hh + round;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - round;
}
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - dx * h, py - dy * h);
}
// A smooth union, so fingers grow out of the palm instead of meeting it at a crease.
float Blend(float a, float b, float k) {
    const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return b + (a - b) * h - k * h * (1 - h);
}

// Finger columns (x), tips (y) in the 128-unit design square.
constexpr float kFingerX[4] = {43, 57, 71, 85};
constexpr float kFingerTip[4] = {26, 18, 20, 30};

float HandShape(float x, float y, const Icon& icon) {
    float d = Box(x, y, 64, 76, 27, 23, 13);
    if (icon.mitten) {
        d = Blend(d, Box(x, y, 64, 44, 28, 24, 22), 6);
    } else {
        for (int i = 0; i < 4; ++i) {
            const float f = icon.style == Style::Robot
                                ? Box(x, y, kFingerX[i], (kFingerTip[i] + 62) / 2, 6.5f, (62 - kFingerTip[i]) / 2, 3)
                                : Segment(x, y, kFingerX[i], 62, kFingerX[i], kFingerTip[i] + 7.5f) - 7.5f;
            d = Blend(d, f, 3);
        }
    }
    return Blend(d, Segment(x, y, 42, 84, 22, 62) - 8, 4);
}
float CuffShape(float x, float y, const Icon& icon) {
    const float hh = icon.style == Style::Spikes || icon.style == Style::Plate ? 13.f : 10.f;
    return Box(x, y, 64, 104, 31, hh, 6);
}

// The hand's own colour at a point inside it (design units), before light and edges.
Rgb Surface(const Icon& icon, float x, float y) {
    const float u = x / 128, v = y / 128;
    switch (icon.style) {
        case Style::Knit: {
            const float rib = 0.84f + 0.16f * std::abs(std::sin(y * 1.1f));
            return Scale(icon.base, rib);
        }
        case Style::Leather: return Scale(icon.base, 0.88f + 0.18f * Fbm(u, v, 8, 3, 601));
        case Style::Magma: {
            const float crack = std::abs(Fbm(u, v, 7, 2, 602) - 0.5f);
            Rgb rock = Scale(icon.base, 0.8f + 0.5f * Fbm(u, v, 6, 3, 603));
            rock = Mix(rock, icon.accent, Clamp01(1 - crack / 0.09f));
            return Mix(rock, Hex(0xFFE070), Clamp01(1 - crack / 0.035f));
        }
        case Style::Jewel: {
            const float band = std::exp(-std::pow((y - 52) / 16, 2.f));
            return Mix(Scale(icon.base, 0.85f + 0.2f * Fbm(u * 0.3f, v * 6, 6, 2, 604)), Hex(0xFFF6C8), 0.7f * band);
        }
        default: return Scale(icon.base, 0.96f + 0.06f * Fbm(u, v, 10, 2, 605));
    }
}

// Paints colour with a smooth edge where d (design units) is below 0.
template <class D, class C>
void Fill(Canvas& c, float s, D d, C colour, float alpha = 1) {
    for (int py = 0; py < c.height(); ++py)
        for (int px = 0; px < c.width(); ++px) {
            const float x = (px + 0.5f) / s, y = (py + 0.5f) / s;
            const float a = Clamp01(0.5f - d(x, y) * s) * alpha;
            if (a > 0) c.Over(px, py, colour(x, y), a);
        }
}

// A four-pointed sparkle.
float Star(float x, float y, float cx, float cy, float r) {
    const float dx = std::abs(x - cx), dy = std::abs(y - cy);
    return std::min(Box(dx, dy, 0, 0, r, r * 0.16f, 0), Box(dx, dy, 0, 0, r * 0.16f, r, 0)) + 0.1f * std::sqrt(dx * dy);
}

void PaintIcon(Canvas& c, const Icon& icon) {
    c.Clear();
    const float s = c.width() / 128.f;
    const auto hand = [&](float x, float y) { return HandShape(x, y, icon); };
    const auto cuff = [&](float x, float y) { return CuffShape(x, y, icon); };
    const auto whole = [&](float x, float y) { return std::min(hand(x, y), cuff(x, y)); };
    const Rgb outline = Mix(Scale(icon.base, 0.35f), Hex(0x141D33), 0.5f);

    if (icon.epic)  // a halo in the glow colour, strongest at the edge
        for (int py = 0; py < c.height(); ++py)
            for (int px = 0; px < c.width(); ++px) {
                const float d = whole((px + 0.5f) / s, (py + 0.5f) / s);
                if (d > 0 && d < 16)
                    c.Over(px, py, icon.style == Style::Jewel ? Hex(0xFFE27A) : icon.accent, 0.7f * std::pow(1 - d / 16, 2.f));
            }
    Fill(
        c, s, [&](float x, float y) { return whole(x, y - 4) - 1; }, [](float, float) { return Hex(0x000000); }, 0.28f);
    Fill(
        c, s, [&](float x, float y) { return whole(x, y) - 3; }, [&](float, float) { return outline; });
    // The hand: its surface lit from the top left, darker towards its edge.
    Fill(c, s, hand, [&](float x, float y) {
        const float light = 1.12f - 0.0028f * (x - 30) - 0.0022f * (y - 20);
        const float rim = Clamp01(-hand(x, y) / 5);
        return Scale(Surface(icon, x, y), std::clamp(light, 0.75f, 1.2f) * (0.82f + 0.18f * rim));
    });

    switch (icon.style) {
        case Style::Rubber:  // a gloss stroke down every finger and across the palm
            for (int i = 0; i < 4; ++i)
                Fill(
                    c, s,
                    [&](float x, float y) {
                        return Segment(x, y, kFingerX[i] - 3, 58, kFingerX[i] - 3, kFingerTip[i] + 8) - 1.6f;
                    },
                    [](float, float) { return Hex(0xFFFFFF); }, 0.55f);
            Fill(
                c, s, [&](float x, float y) { return Segment(x, y, 46, 70, 52, 88) - 2.5f; },
                [](float, float) { return Hex(0xFFFFFF); }, 0.45f);
            break;
        case Style::Leather:  // stitches just inside the outline
            Fill(
                c, s,
                [&](float x, float y) {
                    const float d = hand(x, y);
                    const bool dash = std::fmod(x + y + 256, 6.f) < 3;
                    return dash ? std::abs(d + 4.5f) - 0.7f : 1.f;
                },
                [](float, float) { return Hex(0xF4EBDD); }, 0.9f);
            break;
        case Style::Plate: {  // a knuckle guard and a plate on the back of the hand, riveted
            const auto plate = [&](float x, float y) {
                return std::min(Box(x, y, 64, 60, 31, 6, 4), Box(x, y, 64, 79, 17, 12, 5));
            };
            Fill(
                c, s, [&](float x, float y) { return plate(x, y) - 1.5f; }, [&](float, float) { return outline; });
            Fill(c, s, plate, [&](float, float y) { return Scale(icon.second, 1.1f - 0.004f * (y - 50)); });
            for (float rx : {38.f, 90.f}) c.Rivet(rx * s, 60 * s, 2.5f * s, Scale(icon.second, 0.8f));
            break;
        }
        case Style::Robot:  // joint lines, bolts and a glowing eye in the palm
            for (float jy : {36.f, 48.f})
                Fill(
                    c, s, [&](float x, float y) { return std::max(Box(x, y, 64, jy, 40, 1.2f), hand(x, y)); },
                    [&](float, float) { return icon.second; });
            for (float bx : {46.f, 82.f})
                for (float by : {66.f, 88.f}) c.Rivet(bx * s, by * s, 2.6f * s, Hex(0xC8D0DA));
            Fill(
                c, s, [&](float x, float y) { return Circle(x, y, 64, 77, 6); }, [&](float, float) { return icon.accent; });
            Fill(
                c, s, [&](float x, float y) { return Circle(x, y, 62, 75, 2); }, [](float, float) { return Hex(0xFFFFFF); });
            break;
        case Style::Spikes:  // studs on the knuckles
            for (int i = 0; i < 4; ++i) {
                Fill(
                    c, s, [&](float x, float y) { return Circle(x, y, kFingerX[i], 58, 5.2f); },
                    [&](float, float) { return outline; });
                Fill(
                    c, s, [&](float x, float y) { return Circle(x, y, kFingerX[i], 58, 4); },
                    [&](float x, float y) { return Mix(Hex(0xB9C0C8), Hex(0xFFFFFF), Clamp01((kFingerX[i] - x + 58 - y) / 6)); });
            }
            break;
        case Style::Jewel: {  // a ruby set in the palm, a ring on the third finger
            const auto gem = [](float x, float y) {
                return std::max(Box(x, y, 64, 78, 10, 10), (std::abs(x - 64) + std::abs(y - 78)) * 0.72f - 10);
            };
            Fill(
                c, s, [&](float x, float y) { return gem(x, y) - 2; }, [](float, float) { return Hex(0xB8860B); });
            Fill(c, s, gem, [&](float x, float y) { return Mix(icon.accent, Hex(0x6A0010), Clamp01((x - 58 + y - 72) / 14)); });
            Fill(
                c, s, [](float x, float y) { return Circle(x, y, 60, 74, 3); }, [](float, float) { return Hex(0xFFD6DC); }, 0.9f);
            Fill(
                c, s, [](float x, float y) { return Box(x, y, kFingerX[2], 44, 8.5f, 2.4f, 1.5f); },
                [&](float, float) { return icon.second; });
            break;
        }
        case Style::Neon:  // traces along the fingers and a ring in the palm
            for (int i = 0; i < 4; ++i)
                Fill(
                    c, s, [&](float x, float y) { return Segment(x, y, kFingerX[i], 66, kFingerX[i], kFingerTip[i] + 7) - 1.4f; },
                    [&](float, float) { return icon.accent; });
            Fill(
                c, s, [](float x, float y) { return std::abs(Circle(x, y, 64, 80, 8)) - 1.6f; },
                [&](float, float) { return icon.accent; });
            break;
        default: break;
    }

    // The cuff, over the wrist.
    Fill(c, s, cuff, [&](float, float y) { return Scale(icon.second, 1.08f - 0.01f * (y - 94)); });
    Fill(
        c, s, [&](float x, float y) { return std::max(cuff(x, y), -(Box(x, y, 64, 96, 40, 1.5f))); },
        [](float, float) { return Hex(0xFFFFFF); }, 0.25f);
    if (icon.style == Style::Spikes)  // spikes standing out of the bracer
        for (float sx : {44.f, 64.f, 84.f})
            Fill(
                c, s,
                [&](float x, float y) {
                    return std::max({std::abs(x - sx) - (y - 84) * 0.45f, 84 - y, y - 96});
                },
                [&](float x, float) { return Mix(Hex(0xE6EBF0), Hex(0x7A828C), Clamp01((x - sx + 3) / 6)); });
    if (icon.style == Style::Jewel)
        for (float gx : {46.f, 64.f, 82.f})
            Fill(
                c, s, [&](float x, float y) { return Circle(x, y, gx, 104, 3.2f); }, [&](float, float) { return icon.accent; });

    if (icon.epic)  // sparkles around the hand
        for (const auto& p : {std::pair{20.f, 24.f}, std::pair{106.f, 40.f}, std::pair{104.f, 94.f}, std::pair{16.f, 96.f}})
            Fill(
                c, s, [&](float x, float y) { return Star(x, y, p.first, p.second, 9); },
                [](float, float) { return Hex(0xFFFFFF); });
}

}  // namespace

std::vector<Recipe> HandTextureRecipes() {
    return {{"Hands Skin", 256, 256, PaintSkin},      {"Hands Rubber", 256, 256, PaintRubber},
            {"Hands Knit", 256, 256, PaintKnit},      {"Hands Leather", 256, 256, PaintLeather},
            {"Hands Plate", 256, 256, PaintPlate},    {"Hands Robot", 256, 256, PaintRobot},
            {"Hands Gold", 256, 256, PaintGold},      {"Hands Magma", 256, 256, PaintMagma},
            {"Hands Circuit", 256, 256, PaintCircuit}};
}

std::vector<Recipe> HandIconRecipes() {
    std::vector<Recipe> all;
    for (const Icon& icon : kIcons)
        all.push_back({std::string("Hands ") + icon.name, 256, 256, [icon](Canvas& c) { PaintIcon(c, icon); }, "Icons"});
    return all;
}

}  // namespace Textures
