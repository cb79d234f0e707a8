#pragma once
// A UTF-8 label: font size, colour, alignment in its rect, word wrap (CJK breaks between
// any two characters), vertical truncation and best fit, which picks the largest size
// between a minimum and a maximum at which the whole text fits the rect. Layout uses only
// font metrics, so it and best fit work headless.
#include "platform/ui/Graphic.h"

#include <string>
#include <vector>

namespace Engine::UI {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public Graphic {
public:
    const char* TypeName() const override { return "Text"; }

    const std::string& text() const { return text_; }
    void SetText(std::string utf8);
    // Null uses the default font.
    Font* font() const;
    void SetFont(Font* f) { font_ = f; dirty_ = true; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s < 1 ? 1 : s; dirty_ = true; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; dirty_ = true; }
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { hOverflow_ = m; dirty_ = true; }
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m) { vOverflow_ = m; dirty_ = true; }
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on) { bestFit_ = on; dirty_ = true; }
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int s) { minSize_ = s < 1 ? 1 : s; dirty_ = true; }
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int s) { maxSize_ = s < 1 ? 1 : s; dirty_ = true; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s > 0 ? s : lineSpacing_; dirty_ = true; }

    // ---- results for the current rect ----
    // The size drawn: fontSize, or the best fit's choice.
    int usedFontSize();
    // Whether the whole text fits the rect at the used size.
    bool fits();
    int lineCount();
    // The laid-out lines' box in local space (empty rect for no text).
    Rect textBounds();
    // Width and height of the text at fontSize without wrapping.
    float preferredWidth();
    float preferredHeight();

    void Populate(UiMesh& mesh, const Rect& rect, float pixelScale, float groupAlpha) override;

private:
    struct Line {
        std::vector<char32_t> cps;
        std::vector<float> x;
        std::vector<float> adv;
        float Width() const;
    };
    struct Layout {
        int size = 0;
        std::vector<Line> lines;  // after truncation
        float lineHeight = 0, ascent = 0;
        bool fits = true;
        Rect bounds;
        std::vector<float> lineX;  // left of each line
        float top = 0;             // top of the first line
    };
    const Layout& LayoutFor(const Rect& rect);
    const Layout& Current();
    // Wraps at size; false when a word had to be split or a line is wider than maxWidth.
    bool Wrap(const Font& f, float size, float maxWidth, std::vector<Line>& lines) const;
    bool FitsAt(const Font& f, int size, const Rect& rect) const;

    std::string text_;
    std::vector<char32_t> cps_;
    Font* font_ = nullptr;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    float lineSpacing_ = 1.f;

    Layout layout_;
    Vector2 layoutRectSize_{-1, -1};
    Vector2 layoutRectMin_{0, 0};
    bool dirty_ = true;
};

}  // namespace Engine::UI
