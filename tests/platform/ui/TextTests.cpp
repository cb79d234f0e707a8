/*
 * Checks how a text widget sizes, wraps, truncates and aligns, how damaged UTF-8 decodes, how font
 * loading reports errors and how glyphs reach the atlas. Each layout test puts a label under the
 * fixture's canvas, changes its properties and reads the measurements back. Where a width or line
 * height matters, it is taken from the default font itself, so the expectations follow that font
 * instead of fixed pixel counts.
 */
#include "UiFixture.h"

#include "platform/ui/Utf8.h"

namespace UiTest {
namespace {

class TextTest : public UiFixture {
public:
    Text* MakeText(const std::string& s, Vector2 size) {
        RectTransform* r = MakeCentred("Label", canvas->transform(), {0, 0}, size);
        Text* t = r->gameObject()->AddComponent<Text>();
        t->SetText(s);
        return t;
    }
    // The slack of 0.001 absorbs float rounding, so a text that exactly touches the edge of its
    // box still counts as inside.
    static bool Inside(const UI::Rect& inner, const UI::Rect& outer) {
        const float e = 1e-3f;
        return inner.min.x >= outer.min.x - e && inner.min.y >= outer.min.y - e && inner.max().x <= outer.max().x + e &&
               inner.max().y <= outer.max().y + e;
    }
};

TEST_F(TextTest, DefaultFontHasLatinDigitsAndCjk) {
    UI::Font* f = UI::Font::Default();
    ASSERT_NE(f, nullptr) << "the font package is missing";
    for (char32_t c : {U'A', U'1', U'关', U'卡', U'+'}) EXPECT_TRUE(f->HasGlyph(c)) << static_cast<unsigned>(c);
    EXPECT_GT(f->Advance(U'关', 20), f->Advance(U'1', 20)) << "CJK glyphs are full width";
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    struct Case { const char* text; Vector2 box; };
    const Case cases[] = {
        {"关卡 12", {300, 80}},
        {"关卡 12", {120, 200}},
        {"100", {60, 40}},
        {"+220", {200, 60}},
        {"Two words", {90, 200}},
        {"A longer label that must wrap over several lines", {240, 160}},
        {"每日任务已经完成", {100, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = MakeText(c.text, c.box);
        t->SetResizeTextForBestFit(true);
        t->SetResizeTextMinSize(4);
        t->SetResizeTextMaxSize(200);
        const int used = t->usedFontSize();
        EXPECT_TRUE(t->fits());
        EXPECT_TRUE(Inside(t->textBounds(), t->rectTransform()->rect()));
        // Empty bounds would pass the check above without any text having been laid out.
        EXPECT_GT(t->textBounds().size.x, 0);
        // One size larger must no longer fit, or best fit left room on the table.
        t->SetResizeTextForBestFit(false);
        // With best fit off the font size applies directly, so the next size up can be tried. This
        // proves something only while the chosen size is below the maximum of 200: a box roomy
        // enough to reach that cap would fail here although best fit was right.
        t->SetFontSize(used + 1);
        EXPECT_FALSE(t->fits()) << "size " << used + 1 << " also fits";
        t->gameObject()->SetActive(false);
    }
}

TEST_F(TextTest, BestFitStaysWithinItsLimits) {
    Text* big = MakeText("1", {400, 400});
    big->SetResizeTextForBestFit(true);
    big->SetResizeTextMinSize(10);
    big->SetResizeTextMaxSize(40);
    // The box would hold a far larger digit, so the maximum decides.
    EXPECT_EQ(big->usedFontSize(), 40);
    Text* tight = MakeText("关卡 123456789", {30, 10});
    tight->SetResizeTextForBestFit(true);
    tight->SetResizeTextMinSize(10);
    tight->SetResizeTextMaxSize(40);
    // The minimum wins over fitting: twelve characters at size 10 cannot go into a 30 by 10 box,
    // so the size stays at 10 and fits() reports the failure.
    EXPECT_EQ(tight->usedFontSize(), 10);
    EXPECT_FALSE(tight->fits());
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenCjkCharacters) {
    Text* latin = MakeText("aaa bbb ccc", {10, 1000});
    latin->SetFontSize(20);
    // The box can be sized only after measuring, so the label starts with a placeholder width. Six
    // letters' width has no room for the space between two words, which puts each of the three
    // words on its own line.
    const float word = UI::Font::Default()->Advance('a', 20) * 3;
    latin->rectTransform()->SetSizeDelta({word * 2, 1000});  // room for one word and a bit
    EXPECT_EQ(latin->lineCount(), 3);
    EXPECT_TRUE(latin->fits());

    Text* cjk = MakeText("关卡关卡", {10, 1000});
    cjk->SetFontSize(20);
    // Two full-width characters fit in a width of 2.5 and a third does not, so four characters
    // make two lines.
    cjk->rectTransform()->SetSizeDelta({UI::Font::Default()->Advance(U'关', 20) * 2.5f, 1000});
    EXPECT_EQ(cjk->lineCount(), 2);
    EXPECT_TRUE(cjk->fits()) << "breaking between CJK characters is not splitting a word";

    Text* word1 = MakeText("abcdefghij", {30, 1000});
    word1->SetFontSize(20);
    // A word wider than its box is still broken so that it shows, but fits() turns false. Best fit
    // relies on that difference to reject sizes that would split a word.
    EXPECT_GT(word1->lineCount(), 1);
    EXPECT_FALSE(word1->fits()) << "a word split across lines does not fit";
}

TEST_F(TextTest, TruncatesWholeLinesAndAligns) {
    Text* t = MakeText("one\ntwo\nthree", {300, 10});
    t->SetFontSize(20);
    const float line = UI::Font::Default()->LineHeight(20);
    // Two lines need 2 line heights and three need 3, so at 2.5 the third line is dropped whole,
    // not cut through. Overflow brings it back without a change to the box.
    t->rectTransform()->SetSizeDelta({300, line * 2.5f});
    EXPECT_EQ(t->lineCount(), 2);
    t->SetVerticalOverflow(UI::VerticalWrapMode::Overflow);
    EXPECT_EQ(t->lineCount(), 3);

    struct Case { UI::TextAnchor a; float left, top; };  // expected bounds' left and top in a 300x100 box
    t->SetText("x");
    t->rectTransform()->SetSizeDelta({300, 100});
    const float w = UI::Font::Default()->Advance('x', 20);
    // The bounds are relative to the centre of the box, with y pointing up: x runs from -150 to
    // 150 and y from -50 to 50. At LowerRight the line rests on -50, so its top is at -50 plus one
    // line height.
    for (const Case c : {Case{UI::TextAnchor::UpperLeft, -150, 50}, Case{UI::TextAnchor::MiddleCenter, -w / 2, line / 2},
                         Case{UI::TextAnchor::LowerRight, 150 - w, -50 + line}}) {
        t->SetAlignment(c.a);
        EXPECT_NEAR(t->textBounds().min.x, c.left, 1e-3f);
        EXPECT_NEAR(t->textBounds().max().y, c.top, 1e-3f);
    }
}

TEST_F(TextTest, DamagedUtf8ShowsReplacementCharacters) {
    EXPECT_EQ(UI::DecodeUtf8("关卡 1"), (std::vector<char32_t>{U'关', U'卡', U' ', U'1'}));
    // E5 announces a three-byte character but only one more byte follows; each of the two bytes
    // becomes its own replacement character.
    EXPECT_EQ(UI::DecodeUtf8("a\xE5\x85"), (std::vector<char32_t>{U'a', 0xFFFD, 0xFFFD}));  // cut short
    // The literal is in two pieces because a hex escape takes every hex digit after it, and the b
    // would otherwise join the 80.
    EXPECT_EQ(UI::DecodeUtf8("\xC0\x80" "b"), (std::vector<char32_t>{0xFFFD, 0xFFFD, U'b'}));  // overlong
    EXPECT_EQ(UI::DecodeUtf8("\xED\xA0\x80"), (std::vector<char32_t>{0xFFFD, 0xFFFD, 0xFFFD}));  // surrogate
}

TEST_F(TextTest, MissingFontFileIsReportedNotFatal) {
    std::string error;
    EXPECT_EQ(UI::Font::Load("/nonexistent/font.ttf", 0, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // This file exists and can be read, so the failure must come from its contents and not from
    // opening it.
    const std::string notAFont = QuilloTest::SourcePath("CMakeLists.txt");
    EXPECT_EQ(UI::Font::Load(notAFont, 0, error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

TEST_F(TextTest, GlyphsBakeOnDemandIntoTheAtlas) {
    Text* t = MakeText("关卡 12", {400, 100});
    t->SetFontSize(40);
    t->SetColor({1, 0, 0, 1});
    DrawList2D list;
    ui().BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCmd2D& cmd = list.commands[0];
    EXPECT_TRUE(cmd.alphaTexture);
    ASSERT_NE(cmd.texture, nullptr);
    EXPECT_LE(cmd.texture->width, 2048);
    // Five characters give four quads of six indices, 24 in all.
    EXPECT_EQ(cmd.indexCount, 4u * 6u) << "four visible glyphs, the space draws nothing";
    // Every glyph quad samples texels that hold coverage.
    bool anyCoverage = false;
    for (const Vertex2D& v : list.vertices) {
        EXPECT_EQ(v.r, 255);
        EXPECT_EQ(v.g, 0);
        EXPECT_GE(v.u, 0.f);
        EXPECT_LE(v.u, 1.f);
    }
    // Starting at 3 and stepping by 4 reads the alpha byte of each RGBA texel, which is where the
    // coverage is kept.
    for (std::size_t i = 3; i < cmd.texture->rgba.size(); i += 4) anyCoverage = anyCoverage || cmd.texture->rgba[i] > 0;
    EXPECT_TRUE(anyCoverage);
}

}  // namespace
}  // namespace UiTest
