/*
 * Checks the triangles the UI produces for images: fills, shapes, sliced sprites, colours and
 * drawing order. Most tests set up an image, call Build for a fresh draw list and pass it to
 * Measure, which reduces the triangles to area, centroid and bounds. The checks so depend on what
 * is covered and not on how it is cut into triangles. Positions are screen pixels with y growing
 * upwards. The last test instead runs frames and checks when the list is handed to listeners.
 */
#include "UiFixture.h"

#include <cmath>

namespace UiTest {
namespace {

class DrawListTest : public UiFixture {
public:
    // A 200x100 image at the screen centre: x 260..460, y 590..690.
    UiImage* MakeImage(Vector2 size = {200, 100}) { return AddImage(MakeCentred("Image", canvas->transform(), {0, 0}, size)); }
    // Starts from an empty list and asks the UI directly, so changes made by setters show without
    // running a frame.
    DrawList2D Build() {
        DrawList2D list;
        ui().BuildDrawList(list);
        return list;
    }
    // The bounds start inside out, so the first vertex replaces both. A list without triangles
    // leaves them that way, with area 0.
    struct Coverage { float area = 0; Vector2 centroid{0, 0}; Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f}; };
    // Adds up triangle by triangle, so the area equals the covered surface only while the
    // triangles do not overlap.
    static Coverage Measure(const DrawList2D& l) {
        Coverage c;
        Vector2 weighted{0, 0};
        // Adding 2 on the left, rather than subtracting from the unsigned size, keeps an empty
        // list from wrapping round.
        for (std::size_t i = 0; i + 2 < l.indices.size() + 0; i += 3) {
            const Vertex2D& a = l.vertices[l.indices[i]];
            const Vertex2D& b = l.vertices[l.indices[i + 1]];
            const Vertex2D& d = l.vertices[l.indices[i + 2]];
            // Half the cross product of two edges; fabs makes the winding irrelevant. For (0,0),
            // (200,0), (0,100) it gives 10000, half of a 200x100 image.
            const float area = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
            c.area += area;
            // The mean of the corners is the triangle's centroid. Weighting it by area keeps the
            // result independent of how a shape is split.
            weighted += Vector2((a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3) * area;
            for (const Vertex2D* v : {&a, &b, &d}) {
                c.lo = glm::min(c.lo, Vector2(v->x, v->y));
                c.hi = glm::max(c.hi, Vector2(v->x, v->y));
            }
        }
        if (c.area > 0) c.centroid = weighted / c.area;
        return c;
    }
};

TEST_F(DrawListTest, LinearFillsCoverTheirShareFromTheOrigin) {
    using FM = UiImage::FillMethod;
    struct Case { FM method; int origin; float amount; Vector2 lo, hi; };
    const Case cases[] = {
        {FM::Horizontal, UiImage::Left, 0.5f, {260, 590}, {360, 690}},
        {FM::Horizontal, UiImage::Right, 0.25f, {410, 590}, {460, 690}},
        {FM::Vertical, UiImage::Bottom, 0.5f, {260, 590}, {460, 640}},
        {FM::Vertical, UiImage::Top, 0.1f, {260, 680}, {460, 690}},
        {FM::Horizontal, UiImage::Left, 1.f, {260, 590}, {460, 690}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "origin " << c.origin << " amount " << c.amount);
        TearDown();
        SetUp();
        UiImage* img = MakeImage();
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(c.amount);
        const Coverage cov = Measure(Build());
        EXPECT_NEAR(cov.area, 200 * 100 * c.amount, 0.5f);
        EXPECT_NEAR(cov.lo.x, c.lo.x, 1e-3f);
        EXPECT_NEAR(cov.lo.y, c.lo.y, 1e-3f);
        EXPECT_NEAR(cov.hi.x, c.hi.x, 1e-3f);
        EXPECT_NEAR(cov.hi.y, c.hi.y, 1e-3f);
    }
}

TEST_F(DrawListTest, RadialFillSweepsFromItsOrigin) {
    // centroidSide holds a sign for each axis, and 0 where the covered part is balanced about the
    // centre.
    struct Case { float amount; int origin; bool clockwise; float area; Vector2 centroidSide; };
    // A 100x100 square at the centre (360, 640). centroidSide: which way the covered part leans.
    const Case cases[] = {
        {0.25f, UiImage::RadialBottom, true, 2500, {-1, -1}},   // six o'clock to nine
        {0.25f, UiImage::RadialBottom, false, 2500, {1, -1}},   // six o'clock to three
        {0.25f, UiImage::RadialTop, true, 2500, {1, 1}},
        {0.5f, UiImage::RadialLeft, true, 5000, {0, 1}},        // upper half
        {0.75f, UiImage::RadialRight, false, 7500, {-1, 1}},    // all but the lower right quarter
        {0.125f, UiImage::RadialRight, false, 1250, {1, 1}},
        {0.f, UiImage::RadialBottom, true, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "amount " << c.amount << " origin " << c.origin << " cw " << c.clockwise);
        TearDown();
        SetUp();
        UiImage* img = MakeImage({100, 100});
        img->SetFillMethod(UiImage::FillMethod::Radial360);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        const Coverage cov = Measure(Build());
        EXPECT_NEAR(cov.area, c.area, 0.5f);
        // Nothing is covered, so there is no centroid to compare.
        if (c.area == 0) continue;
        const Vector2 lean = cov.centroid - Vector2(360, 640);
        for (int axis = 0; axis < 2; ++axis) {
            // The smallest lean in the table is that of the 0.75 fill: the missing quarter is
            // centred 25 pixels out on each axis, which shifts the rest by 25 * 2500 / 7500, about
            // 8.3, still over 5.
            if (c.centroidSide[axis] == 0) EXPECT_NEAR(lean[axis], 0, 0.01f);
            else EXPECT_GT(lean[axis] * c.centroidSide[axis], 5.f);
        }
    }
}

// One image goes through all the shapes, so each step must undo settings of the one before, such
// as the radial fill.
TEST_F(DrawListTest, ShapesAreBuiltAsGeometry) {
    const float pi = 3.14159265f;
    UiImage* circle = MakeImage({100, 100});
    circle->SetShape(UiImage::Shape::Circle);
    EXPECT_NEAR(Measure(Build()).area, pi * 50 * 50, pi * 50 * 50 * 0.005f);
    circle->SetFillMethod(UiImage::FillMethod::Radial360);
    circle->SetFillAmount(0.5f);  // a countdown ring half way
    EXPECT_NEAR(Measure(Build()).area, pi * 50 * 50 / 2, pi * 50 * 50 * 0.005f);

    circle->SetFillMethod(UiImage::FillMethod::None);
    circle->SetShape(UiImage::Shape::RoundedRectangle);
    circle->SetCornerRadius(20);
    // The four rounded corners together lose (4 - pi) * 400, about 343. The polygons cut off about
    // 8 more, hence the tolerance of 12.
    EXPECT_NEAR(Measure(Build()).area, 100 * 100 - (4 - pi) * 20 * 20, 12.f);  // arcs are 8-segment polygons
    circle->SetCornerRadius(500);  // clamped to half the short side: a circle
    // At radius 50 the same 8 segments per corner make a 32-sided polygon, about 50 short of the
    // true circle. The 0.5% allowed for the Circle shape, about 39, would be too tight here.
    EXPECT_NEAR(Measure(Build()).area, pi * 50 * 50, pi * 50 * 50 * 0.01f);
}

TEST_F(DrawListTest, SlicedSpriteKeepsItsBorders) {
    Engine::Image sprite;
    sprite.Resize(30, 30);
    UiImage* img = MakeImage({300, 100});
    img->SetSprite(&sprite);
    img->SetSpriteBorder({10, 10, 10, 10});
    const DrawList2D list = Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, &sprite);
    // Three by three quads, with two triangles each.
    EXPECT_EQ(list.indices.size(), 9u * 6u);
    // The left column of quads is 10 px wide and samples the sprite's left third.
    bool sawInnerEdge = false;
    for (const Vertex2D& v : list.vertices)
        if (std::fabs(v.x - (210 + 10)) < 1e-3f) { sawInnerEdge = true; EXPECT_NEAR(v.u, 10.f / 30.f, 1e-5f); }
    // Without this the loop would also pass if no vertex lay at x 220.
    EXPECT_TRUE(sawInnerEdge);
    EXPECT_NEAR(Measure(list).area, 300 * 100, 0.5f);
}

TEST_F(DrawListTest, ColourAlphaGroupsOrderAndActivity) {
    UiImage* a = MakeImage({10, 10});
    a->SetColor({1, 0.5f, 0, 0.5f});
    a->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Canvas* back = MakeCanvas("Back", -1);
    UiImage* b = AddImage(MakeCentred("B", back->transform(), {0, 0}, {10, 10}));
    b->SetColor({0, 0, 1, 1});
    // The back canvas is made last but has order -1, so its four vertices come first and those of
    // image a start at index 4.
    DrawList2D list = Build();
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].b, 255) << "the lower canvas draws first";
    const Vertex2D& v = list.vertices[4];
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.g, 128);
    // 0.5 * 0.5 * 255 is 63.75, rounded to 64; the green above is 127.5, rounded to 128.
    EXPECT_EQ(v.a, 64) << "colour alpha times group alpha";

    b->gameObject()->SetActive(false);
    a->SetEnabled(false);
    EXPECT_TRUE(Build().Empty()) << "inactive objects and disabled images draw nothing";
}

TEST_F(DrawListTest, DrawListIsHandedOverEachRenderedFrame) {
    MakeImage();
    int deliveries = 0;
    std::size_t indices = 0;
    UISystem::drawListReady.Add(HandlerKey::Token(this, 0), [&](const DrawList2D& l) { ++deliveries; indices = l.indices.size(); });
    RunFrame();
    EXPECT_EQ(deliveries, 0) << "headless frames build no draw list";
    world->SetRendering(true);
    RunFrame();
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(indices, 6u);
    // The event is static and outlives this test, while the listener refers to its locals, so it
    // must be removed with the same token.
    UISystem::drawListReady.Remove(HandlerKey::Token(this, 0));
}

}  // namespace
}  // namespace UiTest
