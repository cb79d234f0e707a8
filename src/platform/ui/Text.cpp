/*
 * Breaks decoded text into lines, picks a font size, places the lines in the rectangle and emits
 * one textured quad per visible glyph. Wrap does the measuring for fitting, layout and preferred
 * sizes alike. LayoutFor keeps one cached result, shared by the queries and Populate, and redoes
 * it when a setter has marked it dirty or the rectangle differs. Layout stays in canvas units; the
 * pixel scale enters only in Populate.
 */
#include "platform/ui/Text.h"

#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::UI {

namespace {
constexpr float kEpsilon = 1e-3f;

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
// Scripts written without spaces: a line may break before or after any of these.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}
}  // namespace

// Trailing spaces do not count, so they neither make a line too wide nor shift its alignment; a
// line of spaces alone has width 0.
float Text::Line::Width() const {
    for (std::size_t i = cps.size(); i-- > 0;)
        if (!IsSpace(cps[i])) return x[i] + adv[i];
    return 0;
}

void Text::SetText(std::string utf8) {
    if (utf8 == text_) return;
    text_ = std::move(utf8);
    cps_ = DecodeUtf8(text_);
    dirty_ = true;
}

Font* Text::font() const { return font_ ? font_ : Font::Default(); }

// Fills each line greedily and, on overflow, moves everything after the last possible break to the
// next line. With advances of 10 and a width of 50, "abc def" overflows at "e": the break after
// the space is 4, so "abc " is finished and "d" starts the new line at x 0.
bool Text::Wrap(const Font& f, float size, float maxWidth, std::vector<Line>& lines) const {
    lines.clear();
    bool whole = true;
    Line cur;
    std::size_t breakAt = 0;  // a break may come before cur.cps[breakAt]; 0: none yet
    float visible = 0;        // cur's width up to its last non-space glyph
    auto penX = [&] { return cur.cps.empty() ? 0.f : cur.x.back() + cur.adv.back(); };
    for (char32_t cp : cps_) {
        if (cp == '\n') {
            lines.push_back(std::move(cur));
            cur = {};
            breakAt = 0;
            visible = 0;
            continue;
        }
        if (cp == '\r') continue;
        const float a = f.Advance(cp, size);
        const bool space = IsSpace(cp);
        // Set before the overflow test, so that a CJK glyph that does not fit can itself start the
        // next line.
        if (!space && IsCjk(cp) && !cur.cps.empty()) breakAt = cur.cps.size();
        // Spaces never start a new line but hang past the edge. Requiring something visible keeps
        // a glyph wider than the whole line from leaving an empty line before it.
        if (!space && visible > 0 && penX() + a > maxWidth + kEpsilon) {
            std::size_t cut = breakAt;
            if (cut == 0) {  // one word longer than the line: split it
                cut = cur.cps.size();
                whole = false;
            }
            Line next;
            for (std::size_t i = cut; i < cur.cps.size(); ++i) {
                next.x.push_back(next.cps.empty() ? 0.f : next.x.back() + next.adv.back());
                next.cps.push_back(cur.cps[i]);
                next.adv.push_back(cur.adv[i]);
            }
            cur.cps.resize(cut);
            cur.x.resize(cut);
            cur.adv.resize(cut);
            lines.push_back(std::move(cur));
            cur = std::move(next);
            // The break just used was the last one known, so the part carried over holds none.
            breakAt = 0;
            visible = cur.Width();
        }
        cur.x.push_back(penX());
        cur.cps.push_back(cp);
        cur.adv.push_back(a);
        if (!space) visible = cur.x.back() + a;
        if (space || IsCjk(cp)) breakAt = cur.cps.size();
    }
    // Text ending in a newline keeps its empty last line, while empty text gives no lines at all.
    if (!cur.cps.empty() || !lines.empty()) lines.push_back(std::move(cur));
    for (const Line& l : lines) whole = whole && l.Width() <= maxWidth + kEpsilon;
    return whole;
}

bool Text::FitsAt(const Font& f, int size, const Rect& rect) const {
    std::vector<Line> lines;
    const float maxWidth = hOverflow_ == HorizontalWrapMode::Wrap ? rect.size.x : std::numeric_limits<float>::infinity();
    bool ok = Wrap(f, static_cast<float>(size), maxWidth, lines);
    if (hOverflow_ == HorizontalWrapMode::Overflow)
        for (const Line& l : lines) ok = ok && l.Width() <= rect.size.x + kEpsilon;
    // Counts the lines before any truncation, so text that would be cut off does not fit.
    const float height = static_cast<float>(lines.size()) * f.LineHeight(static_cast<float>(size)) * lineSpacing_;
    return ok && height <= rect.size.y + kEpsilon;
}

const Text::Layout& Text::LayoutFor(const Rect& rect) {
    // The rectangle's min matters as well as its size, because line positions are stored in local
    // coordinates and a pivot change moves them.
    if (!dirty_ && rect.size == layoutRectSize_ && rect.min == layoutRectMin_) return layout_;
    dirty_ = false;
    layoutRectSize_ = rect.size;
    layoutRectMin_ = rect.min;
    layout_ = {};
    const Font* f = font();
    if (!f) return layout_;

    int size = fontSize_;
    if (bestFit_) {
        // Largest fitting size; sizes that fit form a prefix, so halving finds its end.
        int lo = std::min(minSize_, maxSize_), hi = std::max(minSize_, maxSize_);
        size = lo;
        // With limits 10 and 40 and 22 the largest that fits, the tries are 25 no, 17 yes, 21 yes,
        // 23 no, 22 yes. If nothing fits, size stays at the lower limit and fits reports false.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (FitsAt(*f, mid, rect)) { size = mid; lo = mid + 1; }
            else hi = mid - 1;
        }
    }
    Layout& L = layout_;
    L.size = size;
    const float s = static_cast<float>(size);
    L.lineHeight = f->LineHeight(s) * lineSpacing_;
    L.ascent = f->Ascent(s);
    L.fits = FitsAt(*f, size, rect);
    const float maxWidth = hOverflow_ == HorizontalWrapMode::Wrap ? rect.size.x : std::numeric_limits<float>::infinity();
    Wrap(*f, s, maxWidth, L.lines);
    // A height of 50 with lines of 20 leaves room for 2; less than one line's height shows
    // nothing. Clamping at 0 keeps a negative height out of the unsigned cast.
    if (vOverflow_ == VerticalWrapMode::Truncate) {
        // Only whole lines show.
        const auto room = static_cast<std::size_t>(std::max(0.f, std::floor((rect.size.y + kEpsilon) / L.lineHeight)));
        if (L.lines.size() > room) L.lines.resize(room);
    }
    const float height = static_cast<float>(L.lines.size()) * L.lineHeight;
    // TextAnchor runs row by row, three to a row: MiddleRight is 5, giving column 2 and row 1.
    const int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    L.top = row == 0 ? rect.max().y : row == 1 ? rect.center().y + height * 0.5f : rect.min.y + height;
    float left = std::numeric_limits<float>::infinity(), right = -left;
    for (const Line& line : L.lines) {
        const float w = line.Width();
        const float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - w * 0.5f : rect.max().x - w;
        L.lineX.push_back(x);
        left = std::min(left, x);
        right = std::max(right, x + w);
    }
    // Without lines, left and right are still infinite, so bounds stays the empty rectangle.
    if (!L.lines.empty()) L.bounds = {{left, L.top - height}, {right - left, height}};
    return layout_;
}

const Text::Layout& Text::Current() { return LayoutFor(rectTransform() ? rectTransform()->rect() : Rect{}); }
int Text::usedFontSize() { return Current().size; }
bool Text::fits() { return Current().fits; }
int Text::lineCount() { return static_cast<int>(Current().lines.size()); }
Rect Text::textBounds() { return Current().bounds; }

float Text::preferredWidth() {
    const Font* f = font();
    if (!f) return 0;
    std::vector<Line> lines;
    Wrap(*f, static_cast<float>(fontSize_), std::numeric_limits<float>::infinity(), lines);
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.Width());
    return w;
}

float Text::preferredHeight() {
    const Font* f = font();
    if (!f) return 0;
    std::vector<Line> lines;
    Wrap(*f, static_cast<float>(fontSize_), std::numeric_limits<float>::infinity(), lines);
    return static_cast<float>(lines.size()) * f->LineHeight(static_cast<float>(fontSize_)) * lineSpacing_;
}

void Text::Populate(UiMesh& mesh, const Rect& rect, float pixelScale, float groupAlpha) {
    Font* f = font();
    const Color c = VertexColor(groupAlpha);
    if (!f || c.a <= 0) return;
    const Layout& L = LayoutFor(rect);
    if (L.lines.empty()) return;
    // Glyphs are baked at the size they cover on screen, so text stays sharp on any canvas scale.
    const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(L.size) * pixelScale)));
    // Brings baked pixels back to layout units: size 14 at scale 1.5 bakes at 21 pixels, and k =
    // 14 / 21 makes a 21 pixel extent 14 units again.
    const float k = static_cast<float>(L.size) / static_cast<float>(pixels);
    mesh.Use(&f->atlas(), true);
    for (std::size_t li = 0; li < L.lines.size(); ++li) {
        const Line& line = L.lines[li];
        // Y points up, so lines step down from the top: with top 100, line height 20 and ascent
        // 15, the third baseline is 100 - 40 - 15 = 45.
        const float baseline = L.top - static_cast<float>(li) * L.lineHeight - L.ascent;
        for (std::size_t i = 0; i < line.cps.size(); ++i) {
            if (IsSpace(line.cps[i])) continue;
            const Font::Glyph& g = f->GetGlyph(line.cps[i], pixels);
            if (g.empty) continue;
            const float aw = static_cast<float>(f->atlas().width), ah = static_cast<float>(f->atlas().height);
            const float px = L.lineX[li] + line.x[i];
            const Vector2 lo(px + g.x0 * k, baseline + g.y0 * k), hi(px + g.x1 * k, baseline + g.y1 * k);
            const Vector2 uvLo(static_cast<float>(g.atlasX) / aw, static_cast<float>(g.atlasY) / ah);
            const Vector2 uvHi(static_cast<float>(g.atlasX + g.width) / aw, static_cast<float>(g.atlasY + g.height) / ah);
            const auto v = mesh.Add({lo, uvLo, c});
            mesh.Add({{hi.x, lo.y}, {uvHi.x, uvLo.y}, c});
            mesh.Add({hi, uvHi, c});
            mesh.Add({{lo.x, hi.y}, {uvLo.x, uvHi.y}, c});
            mesh.Quad(v, v + 1, v + 2, v + 3);
        }
    }
}

}  // namespace Engine::UI
