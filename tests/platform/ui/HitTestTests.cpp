/*
 * Checks that layout and hit testing agree: widgets are placed by anchors, pivots and parents, and
 * Raycast is asked which graphic lies at chosen screen pixels. It returns the topmost raycast
 * target, or null where there is none. Pixels count from the bottom-left corner with y upwards.
 * The first test compares a table of widgets with boxes worked out by hand; the others cover
 * resizing, stacking order and the pointer-over-UI queries.
 */
#include "UiFixture.h"

#include <functional>

namespace UiTest {
namespace {

class HitTest : public UiFixture {};

// Lower-left and upper-right corners in screen pixels.
struct ScreenBox { float x0, y0, x1, y1; };

struct HitCase {
    const char* name;
    int screenW, screenH;
    // 0 scales the canvas by screen width and 1 by height.
    float match;  // canvas matchWidthOrHeight
    // Builds the widget under the canvas and returns its RectTransform.
    std::function<RectTransform*(HitTest&, Transform* canvas)> build;
    ScreenBox expected;  // where it must show on screen, in pixels
};

// The layout is designed for 720x1280. At 1080x1920 the scale is 1.5, so an offset of (10, 20) and
// size 100x50 become the box 15, 30, 165, 105. The 1080x1280 screen matches height and keeps scale
// 1; matching width would give 1.5 there.
TEST_F(HitTest, WidgetsAreHitExactlyWhereLayoutPutsThem) {
    const Vector2 c{0.5f, 0.5f};
    const HitCase cases[] = {
        {"bottom-left corner", 720, 1280, 0,
         [](HitTest& t, Transform* p) { return t.MakeRect("B", p, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}); },
         {10, 20, 110, 70}},
        {"top-right corner", 720, 1280, 0,
         [](HitTest& t, Transform* p) { return t.MakeRect("B", p, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}); },
         {610, 1210, 710, 1260}},
        {"top-left corner", 720, 1280, 0,
         [](HitTest& t, Transform* p) { return t.MakeRect("B", p, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}); },
         {10, 1210, 110, 1260}},
        {"bottom-right corner", 720, 1280, 0,
         [](HitTest& t, Transform* p) { return t.MakeRect("B", p, {1, 0}, {1, 0}, {1, 0}, {-10, 20}, {100, 50}); },
         {610, 20, 710, 70}},
        {"stretched along the bottom", 720, 1280, 0,
         [](HitTest& t, Transform* p) { return t.MakeRect("B", p, {0, 0}, {1, 0.1f}, {0.5f, 0.5f}, {0, 0}, {-20, 0}); },
         {10, 0, 710, 128}},
        {"pivot at its own corner", 720, 1280, 0,
         [c](HitTest& t, Transform* p) { return t.MakeRect("B", p, c, c, {0, 0}, {0, 0}, {100, 50}); },
         {360, 640, 460, 690}},
        {"scaled parent", 720, 1280, 0,
         [c](HitTest& t, Transform* p) {
             // Doubled about its centre the parent covers x 160..560 and y 440..840. The child
             // sits in its lower-left corner, and its 50 pixels become 100.
             RectTransform* parent = t.MakeCentred("Parent", p, {0, 0}, {200, 200});
             parent->transform()->SetLocalScale({2, 2, 1});
             return t.MakeRect("B", parent->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50});
         },
         {160, 440, 260, 540}},
        {"rotated parent", 720, 1280, 0,
         [](HitTest& t, Transform* p) {
             RectTransform* parent = t.MakeCentred("Parent", p, {0, 0}, {10, 10});
             // A quarter turn swaps the child's sides: 100x50 shows as 50 wide and 100 high about
             // the screen's centre.
             parent->transform()->SetLocalEulerAngles({0, 0, 90});
             return t.MakeCentred("B", parent->transform(), {0, 0}, {100, 50});
         },
         {335, 590, 385, 690}},
        {"1080x1920 screen, corner", 1080, 1920, 0,
         [](HitTest& t, Transform* p) { return t.MakeRect("B", p, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}); },
         {15, 30, 165, 105}},
        {"360x640 screen, corner", 360, 640, 0,
         [](HitTest& t, Transform* p) { return t.MakeRect("B", p, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}); },
         {305, 605, 355, 630}},
        {"wide screen matching height", 1080, 1280, 1,
         [](HitTest& t, Transform* p) { return t.MakeRect("B", p, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}); },
         {970, 1210, 1070, 1260}},
    };
    for (const HitCase& hc : cases) {
        SCOPED_TRACE(hc.name);
        TearDown();
        SetUp();
        // Set for every case, after SetUp and before the widget is built, so no case relies on the
        // screen size of the one before.
        Screen::SetSize(hc.screenW, hc.screenH);
        canvas->SetMatchWidthOrHeight(hc.match);
        int clicks = 0;
        RectTransform* r = hc.build(*this, canvas->transform());
        Button* button = AddButton(r, &clicks);
        Graphic* g = button->targetGraphic();
        const ScreenBox e = hc.expected;
        // One pixel in from each corner. The points outside are one pixel past the left, right,
        // bottom and top edges, so an error of more than a pixel in position or size shows.
        const Vector2 inside[] = {{e.x0 + 1, e.y0 + 1}, {e.x1 - 1, e.y0 + 1}, {e.x1 - 1, e.y1 - 1}, {e.x0 + 1, e.y1 - 1}};
        const Vector2 outside[] = {{e.x0 - 1, e.y0 + 1}, {e.x1 + 1, e.y1 - 1}, {e.x0 + 1, e.y0 - 1}, {e.x1 - 1, e.y1 + 1}};
        for (Vector2 p : inside) EXPECT_EQ(ui().Raycast(p), g) << "inside at " << p.x << "," << p.y;
        for (Vector2 p : outside) EXPECT_EQ(ui().Raycast(p), nullptr) << "outside at " << p.x << "," << p.y;
        // The tap goes to the centre the UI itself reports, which ties ScreenCenterOf to the same
        // layout as the raycasts.
        const Vector2 centre = ui().ScreenCenterOf(r);
        EXPECT_NEAR(centre.x, (e.x0 + e.x1) / 2, 0.01f);
        EXPECT_NEAR(centre.y, (e.y0 + e.y1) / 2, 0.01f);
        Tap(centre);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(HitTest, LayoutFollowsScreenSizeAndTransformMoves) {
    // The bar spans the full width and hangs from the top edge: y 1180..1280. The child fills the
    // 10x10 pixels in its lower-right corner, x 710..720.
    RectTransform* bar = MakeRect("Bar", canvas->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    RectTransform* child = MakeRect("Child", bar->transform(), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {10, 10});
    AddImage(child);
    EXPECT_EQ(bar->rect().size, Vector2(720, 100));
    Screen::SetSize(720, 1440);  // taller phone: same width, the bar stays at the top
    RunFrame();
    // The width is unchanged, so the scale stays 1. The bar now starts at y 1340 and the child's
    // centre is (715, 1345).
    EXPECT_EQ(ui().Raycast({715, 1345}), child->GetComponent<UiImage>());
    // A move through the Transform (a position tween) is taken into the anchored position.
    child->transform()->SetLocalPosition(child->transform()->localPosition() + Vector3(-100, 0, 0));
    EXPECT_EQ(child->anchoredPosition(), Vector2(-100, 0));
    Screen::SetSize(720, 1280);
    RunFrame();
    // Back at 1280 high and moved 100 to the left, the child covers x 610..620 and y 1180..1190.
    EXPECT_EQ(ui().Raycast({615, 1185}), child->GetComponent<UiImage>()) << "the moved position survives a relayout";
}

TEST_F(HitTest, TopMostTargetWinsAcrossSiblingsAndCanvases) {
    UiImage* lower = AddImage(MakeCentred("Lower", canvas->transform(), {0, 0}, {200, 200}));
    UiImage* upper = AddImage(MakeCentred("Upper", canvas->transform(), {50, 0}, {200, 200}));
    // Lower covers x 260..460 and Upper x 310..510, so 300 meets Lower alone while 400 lies in
    // both.
    EXPECT_EQ(ui().Raycast({300, 640}), lower);
    EXPECT_EQ(ui().Raycast({400, 640}), upper) << "the later sibling draws on top";
    Canvas* front = MakeCanvas("Front", 5);
    Canvas* back = MakeCanvas("Back", -5);
    UiImage* frontImage = AddImage(MakeCentred("F", front->transform(), {0, 0}, {20, 20}));
    AddImage(MakeCentred("K", back->transform(), {-100, 0}, {20, 20}));
    EXPECT_EQ(ui().Raycast({360, 640}), frontImage);
    // The point lies exactly on Lower's left edge, which counts as inside, and in the middle of
    // the image on the back canvas.
    EXPECT_EQ(ui().Raycast({260, 640}), lower) << "a canvas with a lower sorting order is underneath";
    upper->SetRaycastTarget(false);
    EXPECT_EQ(ui().Raycast({400, 640}), lower) << "a graphic that is no raycast target lets the touch through";
}

TEST_F(HitTest, PointerOverUiAnswersForGameTaps) {
    AddImage(MakeCentred("Panel", canvas->transform(), {0, 0}, {100, 100}));
    Input::InjectPointerDown(360, 640);
    // The query without a position goes by the current pointer, which a frame has to take in
    // first.
    RunFrame();
    EXPECT_TRUE(ui().IsPointerOverUI());
    EXPECT_TRUE(ui().eventSystem().IsPointerOverGameObject(0));
    Input::InjectPointerUp(360, 640);
    // The pointer moves well clear of the panel, which covers x 310..410 and y 590..690.
    Input::InjectMove(10, 10);
    RunFrame();
    RunFrame();
    EXPECT_FALSE(ui().IsPointerOverUI());
}

}  // namespace
}  // namespace UiTest
