#pragma once
// A tiny deterministic painter: an RGBA canvas, hashed value noise and a few shapes.
// Everything is a pure function of its inputs, so each build writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Textures {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb Hex(unsigned v) { return {((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f}; }

// Integer hash to [0, 1); seeds keep different textures from sharing a pattern.
inline float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / 16777216.f;
}

// Smooth value noise that tiles with the given period (in cells).
inline float ValueNoise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) {
        const int pi = ((i % period) + period) % period, pj = ((j % period) + period) % period;
        return Hash(pi, pj, seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Fractal noise in [0, 1) over u, v in [0, 1), tiling.
inline float Fbm(float u, float v, int cells, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        const int c = cells << o;
        sum += amp * ValueNoise(u * c, v * c, c, seed + o * 101);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h), alpha_(px_.size(), 1.f) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Rgb& At(int x, int y) { return px_[static_cast<std::size_t>(Wrap(y, h_)) * w_ + Wrap(x, w_)]; }
    const Rgb& At(int x, int y) const { return px_[static_cast<std::size_t>(Wrap(y, h_)) * w_ + Wrap(x, w_)]; }
    // Coverage, 1 (opaque) everywhere unless a recipe paints a see-through picture (icons).
    float& AlphaAt(int x, int y) { return alpha_[static_cast<std::size_t>(Wrap(y, h_)) * w_ + Wrap(x, w_)]; }
    void Clear() {
        std::fill(px_.begin(), px_.end(), Rgb{});
        std::fill(alpha_.begin(), alpha_.end(), 0.f);
    }
    // Paints c with coverage a over what is there, see-through pixels included.
    void Over(int x, int y, Rgb c, float a) {
        float& dst = AlphaAt(x, y);
        const float out = a + dst * (1 - a);
        if (out <= 0) return;
        Rgb& p = At(x, y);
        p = {(c.r * a + p.r * dst * (1 - a)) / out, (c.g * a + p.g * dst * (1 - a)) / out, (c.b * a + p.b * dst * (1 - a)) / out};
        dst = out;
    }

    // Calls f(x, y, u, v) -> Rgb for every pixel; u, v are pixel centres in [0, 1).
    template <class F> void Fill(F f) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) At(x, y) = f(x, y, (x + 0.5f) / w_, (y + 0.5f) / h_);
    }
    // Multiplies every pixel by k(x, y, u, v).
    template <class F> void Shade(F k) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) At(x, y) = Scale(At(x, y), k(x, y, (x + 0.5f) / w_, (y + 0.5f) / h_));
    }
    void Rect(int x0, int y0, int x1, int y1, Rgb c, float alpha = 1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) At(x, y) = Mix(At(x, y), c, alpha);
    }
    // A soft-edged disc: bolts, rivets, stains.
    void Disc(float cx, float cy, float r, Rgb c, float alpha = 1, float soft = 1) {
        for (int y = static_cast<int>(cy - r - soft - 1); y <= static_cast<int>(cy + r + soft + 1); ++y)
            for (int x = static_cast<int>(cx - r - soft - 1); x <= static_cast<int>(cx + r + soft + 1); ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                const float a = std::clamp((r + soft - d) / (2 * soft), 0.f, 1.f) * alpha;
                if (a > 0) At(x, y) = Mix(At(x, y), c, a);
            }
    }
    // A rivet: a lit dome with a dark rim, so it reads at small sizes.
    void Rivet(float cx, float cy, float r, Rgb base) {
        Disc(cx + 0.6f, cy + 0.6f, r + 0.8f, Scale(base, 0.35f), 0.8f);
        Disc(cx, cy, r, Scale(base, 1.15f));
        Disc(cx - r * 0.3f, cy - r * 0.3f, r * 0.4f, Mix(base, {1, 1, 1}, 0.6f), 0.8f);
    }
    // Row-major 8-bit RGBA, top row first (as PNG stores it).
    std::vector<std::uint8_t> Rgba8() const {
        std::vector<std::uint8_t> out(px_.size() * 4);
        for (std::size_t i = 0; i < px_.size(); ++i) {
            out[i * 4 + 0] = To8(px_[i].r);
            out[i * 4 + 1] = To8(px_[i].g);
            out[i * 4 + 2] = To8(px_[i].b);
            out[i * 4 + 3] = To8(alpha_[i]);
        }
        return out;
    }

private:
    static int Wrap(int v, int n) { return ((v % n) + n) % n; }
    static std::uint8_t To8(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
    int w_, h_;
    std::vector<Rgb> px_;
    std::vector<float> alpha_;
};

}  // namespace Textures
