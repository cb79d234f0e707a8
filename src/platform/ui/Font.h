#pragma once
// A TrueType font (a face of a .ttf or .ttc file): metrics for layout, which need no GPU
// and so work headless, and a glyph atlas baked on demand. Only glyphs in use are baked,
// since a full CJK set at any useful size exceeds the 2048-pixel texture GLES 3.0 promises.
// Sizes are em sizes in the caller's units; metrics scale linearly with them.
#include "platform/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::UI {

class Font {
public:
    // The interface font the game ships: WenQuanYi Micro Hei cut by the build to the
    // characters of the game's texts (tools/fonts), in the build tree's assets. No system
    // font is read.
    static const char* DefaultPath();
    // That font, loaded on first use. Null when the file cannot be read (reported once);
    // texts then draw nothing and measure as empty.
    static Font* Default();
    // Null with error set when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& path, int faceIndex, std::string& error);
    ~Font();

    float Ascent(float size) const;   // above the baseline, positive
    float Descent(float size) const;  // below the baseline, negative
    float LineHeight(float size) const;
    float Advance(char32_t cp, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasGlyph(char32_t cp) const;

    // A glyph baked at a pixel size: its box relative to the pen on the baseline (pixels,
    // y up) and its place in the atlas (pixels from the bottom-left).
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int atlasX = 0, atlasY = 0, width = 0, height = 0;
        bool empty = true;  // a space, or nothing to draw
    };
    const Glyph& GetGlyph(char32_t cp, int pixelSize);
    // Coverage in alpha (rgb white), rows bottom to top.
    const Engine::Image& atlas() const;
    // Counts atlas clears of every font; a clear moves glyphs baked before it.
    static std::uint64_t atlasResets();

    const std::string& path() const;

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::UI
