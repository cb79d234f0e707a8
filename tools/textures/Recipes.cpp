#include "Recipes.h"
#include "HandTextures.h"
#include "ObstacleTextures.h"
#include "OfferTextures.h"
#include "RopePreviewTextures.h"
#include "SpecialEnemyTextures.h"
#include "UiIcons.h"

#include <cmath>

namespace Textures {
namespace {

constexpr float kPi = 3.14159265f;

// Each location kind dresses its robots in its own livery.
struct Livery {
    const char* location;
    Rgb base, accent, trim;
    int seed;
};

const Livery kLiveries[] = {
    {"Port", Hex(0xE2702B), Hex(0x1F3550), Hex(0xF4E3C1), 11},     // dock orange, navy stripes
    {"City", Hex(0x3E7CC2), Hex(0xD9DEE4), Hex(0x22272E), 23},     // steel blue, light grey
    {"Airport", Hex(0xF0BE2E), Hex(0x1C1C1C), Hex(0xF6F6F2), 37},  // safety yellow, black
};

// One armour panel per face: bevelled border, seams, rivets, a stripe, grime.
void PaintRobotSkin(Canvas& c, const Livery& l) {
    const int w = c.width(), h = c.height();
    c.Fill([&](int, int, float u, float v) {
        const float grime = Fbm(u, v, 4, 4, l.seed);
        return Scale(l.base, 0.78f + 0.3f * grime);
    });
    // A diagonal hazard band across the middle of each panel.
    c.Fill([&](int x, int y, float u, float v) {
        Rgb p = c.At(x, y);
        if (v > 0.56f && v < 0.70f) {
            const bool dark = static_cast<int>(std::floor((u + v) * 10)) % 2 == 0;
            p = Mix(p, dark ? l.accent : l.trim, 0.85f);
        }
        return p;
    });
    // Panel seams: a darker groove with a lit lip below it.
    for (int s : {h / 3, (2 * h) / 3 + 20}) {
        c.Rect(8, s, w - 8, s + 3, Scale(l.base, 0.35f));
        c.Rect(8, s + 3, w - 8, s + 5, Mix(l.base, {1, 1, 1}, 0.35f), 0.7f);
    }
    c.Rect(w / 2 - 1, 8, w / 2 + 2, h / 3, Scale(l.base, 0.4f));
    // Bevelled border, so box faces read as separate plates.
    c.Shade([&](int x, int y, float, float) {
        const int d = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
        if (d < 4) return 0.45f;
        if (d < 10) return 1.18f - 0.02f * d;
        return 1.f;
    });
    for (float rx : {18.f, w - 18.f})
        for (float ry : {18.f, h - 18.f}) c.Rivet(rx, ry, 5, Scale(l.base, 0.9f));
    // A small vent grille and a number plate patch.
    for (int i = 0; i < 5; ++i) c.Rect(w - 90, 40 + i * 12, w - 30, 45 + i * 12, Scale(l.base, 0.3f));
    c.Rect(28, 40, 92, 80, l.trim, 0.9f);
    c.Rect(34, 46, 44, 74, l.accent);
    c.Rect(52, 46, 62, 74, l.accent);
    c.Rect(70, 46, 86, 56, l.accent);
    // Scuffs of bare metal.
    c.Fill([&](int x, int y, float u, float v) {
        const float n = Fbm(u, v, 8, 3, l.seed + 7);
        return n > 0.72f ? Mix(c.At(x, y), Hex(0xB9B9B4), (n - 0.72f) * 2.5f) : c.At(x, y);
    });
}

// The same plates burnt out: soot, scorch rings, glowing cracks.
void PaintDeadSkin(Canvas& c, const Livery& l) {
    PaintRobotSkin(c, l);
    const Rgb soot = Hex(0x1A1715);
    c.Fill([&](int x, int y, float u, float v) {
        const float n = Fbm(u, v, 5, 5, l.seed + 50);
        return Mix(c.At(x, y), soot, std::clamp(0.55f + 0.5f * (n - 0.4f), 0.f, 0.92f));
    });
    for (int i = 0; i < 6; ++i) {
        const float cx = Hash(i, 1, l.seed) * c.width(), cy = Hash(i, 2, l.seed) * c.height();
        c.Disc(cx, cy, 10 + 18 * Hash(i, 3, l.seed), Hex(0x0B0908), 0.7f, 8);
    }
    // Cracks: random walks that glow faintly where the heat got in.
    for (int k = 0; k < 5; ++k) {
        float x = Hash(k, 9, l.seed) * c.width(), y = Hash(k, 10, l.seed) * c.height();
        float a = Hash(k, 11, l.seed) * 2 * kPi;
        for (int s = 0; s < 40; ++s) {
            c.Disc(x, y, 1.0f, Hex(0xA4441A), 0.6f, 0.6f);
            a += (Hash(k, s, l.seed + 3) - 0.5f) * 0.9f;
            x += std::cos(a) * 2.2f;
            y += std::sin(a) * 2.2f;
        }
    }
}

// A platform surface's palette: the location kind tints the same boards or slabs, light
// enough that the robots and hazards on them stand out.
struct Floor {
    Rgb dark, light, joint;
    int seed;
};

// Port style: weathered deck planks. No quay edge: every two units of a slab repeat the
// whole picture, so an edge band would stripe the deck.
void PaintPlanks(Canvas& c, const Floor& f) {
    const int plank = 32;
    c.Fill([&](int x, int y, float u, float v) {
        const int row = y / plank;
        const float shade = 0.88f + 0.2f * Hash(row, 0, f.seed);
        const float grain = Fbm(u * 0.25f + Hash(row, 1, f.seed), v * 4, 8, 4, 61 + row + f.seed);
        const float ring = 0.5f + 0.5f * std::sin((u * 40 + grain * 9) + row);
        Rgb p = Scale(Mix(f.dark, f.light, ring * 0.55f + grain * 0.45f), shade);
        const int inRow = y % plank;
        if (inRow < 2) p = f.joint;                                    // gap between planks
        else if (inRow == 2 || inRow == plank - 1) p = Scale(p, 0.82f);  // rounded plank edges
        // Staggered butt joints.
        const int joint = (static_cast<int>(Hash(row, 2, f.seed) * 256) + x) % 128;
        if (joint < 2) p = Scale(p, 0.55f);
        return p;
    });
    for (int row = 0; row < c.height() / plank; ++row)
        for (int k = 0; k < 2; ++k) {
            const float jx = static_cast<float>((256 - static_cast<int>(Hash(row, 2, f.seed) * 256)) % 128 + k * 128);
            c.Rivet(jx - 6, row * 32.f + 9, 2.f, Scale(f.joint, 2.2f));
            c.Rivet(jx - 6, row * 32.f + 25, 2.f, Scale(f.joint, 2.2f));
        }
}

// City style: square concrete slabs with worn edges and faint stains.
void PaintPavers(Canvas& c, const Floor& f) {
    const int tile = 64;
    c.Fill([&](int x, int y, float u, float v) {
        const int tx = x / tile, ty = y / tile;
        const float tone = 0.9f + 0.14f * Hash(tx, ty, f.seed);
        const float n = Fbm(u, v, 16, 4, f.seed + 1);
        const float stain = Fbm(u, v, 4, 3, f.seed + 2);
        Rgb p = Scale(Mix(f.dark, f.light, n), tone * (stain > 0.62f ? 0.92f : 1.f));
        const float speck = Hash(x, y, f.seed + 3);
        if (speck > 0.97f) p = Scale(p, 0.85f);
        const int lx = x % tile, ly = y % tile;
        if (lx < 3 || ly < 3) p = f.joint;                    // joints
        else if (lx < 6 || ly < 6) p = Scale(p, 1.08f);       // worn slab edge
        else if (lx > tile - 4 || ly > tile - 4) p = Scale(p, 0.9f);
        return p;
    });
}

void PaintTarmac(Canvas& c) {
    c.Fill([&](int, int, float u, float v) {
        const float n = Fbm(u, v, 32, 3, 91);
        const float speck = Hash(static_cast<int>(u * 512), static_cast<int>(v * 512), 92);
        return Scale(Mix(Hex(0x34373B), Hex(0x4D5157), n), speck > 0.93f ? 1.35f : 1.f);
    });
    // Taxiway markings: a dashed yellow centre line and solid edge lines.
    const Rgb yellow = Hex(0xF2C12E);
    c.Fill([&](int x, int y, float, float) {
        Rgb p = c.At(x, y);
        if (std::abs(x - c.width() / 2) < 5 && (y / 24) % 2 == 0) p = Mix(p, yellow, 0.9f);
        if (x < 10 || x > c.width() - 11) p = Mix(p, yellow, 0.85f);
        if ((x > 12 && x < 16) || (x > c.width() - 17 && x < c.width() - 13)) p = Mix(p, yellow, 0.85f);
        return p;
    });
}

void PaintBrushedSteel(Canvas& c, int seed) {
    c.Fill([&](int x, int y, float u, float v) {
        const float streak = Fbm(u * 0.05f, v * 6, 16, 3, seed) * 0.6f + Hash(x / 8, y, seed) * 0.4f;
        return Mix(Hex(0x8A9097), Hex(0xC9CED3), streak);
    });
}

void PaintMetal(Canvas& c) {
    PaintBrushedSteel(c, 140);
    const int w = c.width(), h = c.height();
    for (int s : {0, h / 2}) {
        c.Rect(0, s, w, s + 3, Hex(0x4E5359));
        for (int x = 16; x < w; x += 32) c.Rivet(static_cast<float>(x), s + 12.f, 3.5f, Hex(0x9AA0A6));
    }
    c.Fill([&](int x, int y, float u, float v) {
        const float rust = Fbm(u, v, 6, 4, 141);
        return rust > 0.68f ? Mix(c.At(x, y), Hex(0x8A4A22), (rust - 0.68f) * 2.2f) : c.At(x, y);
    });
}

void PaintSawBlade(Canvas& c) {
    const float cx = c.width() / 2.f, cy = c.height() / 2.f, R = c.width() / 2.f;
    c.Fill([&](int x, int y, float, float) {
        const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
        const float r = std::hypot(dx, dy) / R, a = std::atan2(dy, dx);
        // Circular brushing: streaks follow the radius, varying round the disc.
        const float streak = 0.5f + 0.5f * std::sin(r * 180 + Hash(static_cast<int>(r * 300), 0, 150) * 6);
        Rgb p = Mix(Hex(0x9AA1A8), Hex(0xDDE2E6), 0.55f * streak + 0.45f * Fbm(a / (2 * kPi) + 0.5f, r, 8, 2, 151));
        if (r > 0.84f) p = Scale(p, 1.1f);                               // ground cutting edge
        if (r > 0.7f && r < 0.74f) p = Hex(0xB7261E);                    // red warning ring
        if (r < 0.22f) p = Mix(Hex(0x3B3F44), Hex(0x5B6066), r / 0.22f);  // hub
        if (r < 0.07f) p = Hex(0x15171A);                                // arbor hole
        return p;
    });
    for (int i = 0; i < 6; ++i) {
        const float a = i * kPi / 3;
        c.Disc(cx + std::cos(a) * R * 0.15f, cy + std::sin(a) * R * 0.15f, R * 0.025f, Hex(0x1E2024));
        // Expansion slots keep the blade from warping; they also make its spin visible.
        for (float t = 0.45f; t < 0.62f; t += 0.01f)
            c.Disc(cx + std::cos(a + 0.3f) * R * t, cy + std::sin(a + 0.3f) * R * t, 1.6f, Hex(0x202226));
    }
}

void PaintCrate(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.Fill([&](int, int y, float u, float v) {
        const int board = y / 43;
        const float grain = Fbm(u * 0.3f + board * 0.37f, v * 3, 8, 4, 170 + board);
        Rgb p = Mix(Hex(0xB07B43), Hex(0xD9A868), grain);
        if (y % 43 < 2) p = Hex(0x4A2E15);
        return Scale(p, 0.88f + 0.2f * Hash(board, 0, 171));
    });
    const Rgb frame = Hex(0x8A5A2B);
    auto board = [&](float x0, float y0, float x1, float y1, float half) {
        for (float t = 0; t <= 1; t += 0.002f) c.Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, half, frame, 1, 0.7f);
    };
    c.Rect(0, 0, w, 26, frame);
    c.Rect(0, h - 26, w, h, frame);
    c.Rect(0, 0, 26, h, frame);
    c.Rect(w - 26, 0, w, h, frame);
    board(30, 30, w - 30.f, h - 30.f, 11);  // the diagonal brace
    c.Shade([&](int x, int y, float u, float v) {
        const bool edge = x < 3 || y < 3 || x > w - 4 || y > h - 4 || (x > 23 && x < 27) || (y > 23 && y < 27) ||
                          (x > w - 28 && x < w - 24) || (y > h - 28 && y < h - 24);
        return (edge ? 0.5f : 1.f) * (0.9f + 0.2f * Fbm(u, v, 4, 2, 172));
    });
    for (float nx : {13.f, w - 13.f})
        for (float ny : {13.f, h - 13.f}) c.Rivet(nx, ny, 3, Hex(0x5A5A5A));
}

void PaintGasBottle(Canvas& c) {
    // u runs round the cylinder, v along it: bands are rows, the label is a column range.
    const int w = c.width(), h = c.height();
    c.Fill([&](int x, int, float u, float v) {
        const float sheen = 0.75f + 0.35f * std::pow(std::max(0.f, std::cos((u - 0.3f) * 2 * kPi)), 6.f);
        Rgb p = Hex(0xC6241C);
        if (v > 0.78f) p = Hex(0x2E2E30);                  // shoulder band
        if (v > 0.40f && v < 0.48f) p = Hex(0xF1F1EC);     // white band
        p = Scale(p, sheen * (0.92f + 0.1f * Fbm(u, v, 8, 3, 190)));
        (void)x;
        return p;
    });
    // A warning label with a flame mark.
    c.Rect(w / 8, h / 8, w / 8 + w / 4, h / 8 + h / 4, Hex(0xF4E9C8));
    c.Rect(w / 8 + 4, h / 8 + 4, w / 8 + w / 4 - 4, h / 8 + 10, Hex(0x101010));
    c.Disc(w / 8 + w / 8.f, h / 8 + h / 7.f, h / 18.f, Hex(0xE0631A));
    c.Disc(w / 8 + w / 8.f, h / 8 + h / 6.f, h / 28.f, Hex(0xF5B52C));
}

void PaintBarrel(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.Fill([&](int, int, float u, float v) {
        const float sheen = 0.78f + 0.3f * std::pow(std::max(0.f, std::cos((u - 0.3f) * 2 * kPi)), 4.f);
        Rgb p = Hex(0x2F6FA8);
        // Rolling hoops: two raised ribs and the rims.
        for (float rib : {0.33f, 0.67f})
            if (std::abs(v - rib) < 0.025f) p = Scale(Hex(0x2F6FA8), 1.35f - 10 * std::abs(v - rib));
        if (v < 0.04f || v > 0.96f) p = Hex(0x5C6166);
        const float dent = Fbm(u, v, 6, 4, 210);
        p = Scale(p, sheen * (0.85f + 0.25f * dent));
        return p;
    });
    // A hazard diamond on one side and a few paint chips.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = std::abs(x - w * 0.25f) / (w * 0.09f), dy = std::abs(y - h * 0.5f) / (h * 0.1f);
            if (dx + dy < 1) c.At(x, y) = dx + dy > 0.82f ? Hex(0x151515) : Hex(0xF0C419);
        }
    for (int i = 0; i < 14; ++i)
        c.Disc(Hash(i, 0, 211) * w, Hash(i, 1, 211) * h, 2 + 4 * Hash(i, 2, 211), Hex(0x7F8489), 0.9f);
}

std::vector<Recipe> MakeRecipes() {
    std::vector<Recipe> all;
    for (const Livery& l : kLiveries) {
        all.push_back({std::string("Robot ") + l.location, 256, 256, [l](Canvas& c) { PaintRobotSkin(c, l); }});
        all.push_back({std::string("Robot Dead ") + l.location, 256, 256, [l](Canvas& c) { PaintDeadSkin(c, l); }});
    }
    // The location kinds' floors: a sunny port, a grey city, a pale airport apron.
    const struct { const char* kind; Floor planks, slabs; } floors[] = {
        {"Port", {Hex(0xA9804F), Hex(0xD7AE78), Hex(0x4A3220), 5}, {Hex(0xB7A58A), Hex(0xD9CBB0), Hex(0x6E6353), 78}},
        {"City", {Hex(0x9C8A76), Hex(0xC4B29A), Hex(0x463C33), 6}, {Hex(0xA3A6AA), Hex(0xCACCCD), Hex(0x5E6166), 79}},
        {"Airport", {Hex(0xB8A27F), Hex(0xE0CDA8), Hex(0x56493A), 7}, {Hex(0xBDBFBE), Hex(0xE3E3DE), Hex(0x75787A), 80}},
    };
    for (const auto& f : floors) {
        const std::string kind = f.kind;
        const Floor planks = f.planks, slabs = f.slabs;
        // "Platform Port" and "Platform City" are the port and city styles in their own kind.
        all.push_back({kind == "Port" ? "Platform Port" : "Platform Port " + kind, 256, 256,
                       [planks](Canvas& c) { PaintPlanks(c, planks); }});
        all.push_back({kind == "City" ? "Platform City" : "Platform City " + kind, 256, 256,
                       [slabs](Canvas& c) { PaintPavers(c, slabs); }});
    }
    all.push_back({"Platform Airport", 256, 256, PaintTarmac});
    all.push_back({"Saw Blade", 256, 256, PaintSawBlade});
    all.push_back({"Metal", 256, 256, PaintMetal});
    all.push_back({"Wood Crate", 256, 256, PaintCrate});
    all.push_back({"Gas Bottle", 256, 256, PaintGasBottle});
    all.push_back({"Barrel", 256, 256, PaintBarrel});
    for (Recipe& r : UiIconRecipes()) all.push_back(std::move(r));
    for (Recipe& r : ObstacleTextureRecipes()) all.push_back(std::move(r));
    for (Recipe& r : SpecialEnemyTextureRecipes()) all.push_back(std::move(r));
    for (Recipe& r : RopePreviewTextureRecipes()) all.push_back(std::move(r));
    for (Recipe& r : OfferTextureRecipes()) all.push_back(std::move(r));
    for (Recipe& r : HandTextureRecipes()) all.push_back(std::move(r));
    for (Recipe& r : HandIconRecipes()) all.push_back(std::move(r));
    return all;
}

}  // namespace

const std::vector<Recipe>& AllRecipes() {
    static const std::vector<Recipe> all = MakeRecipes();
    return all;
}

}  // namespace Textures
