/*
 * Drives buttons from injected pointer input through hit testing to their onClick listeners, and
 * checks click counters, tints and lookups by handler name. A test builds its widgets on the
 * fixture's canvas, taps or injects single pointer events, and lets RunFrame act on them before it
 * asserts. Input that should span several frames therefore needs a RunFrame between its steps.
 * Tests with a table of cases either rebuild the whole fixture or destroy the button for each
 * case, so that no widget or counter carries over.
 */
#include "UiFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace UiTest {
namespace {

class ButtonTest : public UiFixture {
public:
    // A 200x100 button at the screen's centre.
    Button* MakeCentreButton(int* clicks, Transform* parent = nullptr) {
        // Without a parent the button goes straight on the fixture's canvas. Two calls with the
        // same parent give two buttons with the same rectangle, the later one on top.
        return AddButton(MakeCentred("Button", parent ? parent : canvas->transform(), {0, 0}, {200, 100}), clicks);
    }
    // The middle of a 720x1280 screen. A button from MakeCentreButton covers x 260..460 and y
    // 590..690 around it.
    const Vector2 centre{360, 640};
};

TEST_F(ButtonTest, FullScreenBlockerSwallowsClicks) {
    int clicks = 0;
    MakeCentreButton(&clicks);
    // Made after the button on the same canvas, so it lies above it and takes the tap first.
    UiImage* blocker = MakeBlocker(canvas->transform());
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui().IsPointerOverUI({1, 1})) << "the blocker covers every corner";
    EXPECT_TRUE(ui().IsPointerOverUI({719, 1279}));
    blocker->gameObject()->SetActive(false);
    Tap(centre);
    EXPECT_EQ(clicks, 1) << "an inactive blocker is not hit";
}

TEST_F(ButtonTest, BlockerOnAHigherCanvasSwallowsEvenWhenMadeFirst) {
    // The higher canvas is made first on purpose: if creation order decided, the button would win
    // and the first tap would count.
    Canvas* overlay = MakeCanvas("Overlay", 10);
    MakeBlocker(overlay->transform());
    Canvas* screen = MakeCanvas("Screen", 0);
    int clicks = 0;
    MakeCentreButton(&clicks, screen->transform());
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    // Now -1 against the button's canvas at 0, so the same blocker lies underneath and the second
    // tap reaches the button.
    overlay->SetSortingOrder(-1);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

// Each case spoils a working button in one way, then tries it twice: with a tap, which must first
// find the button by hit testing, and with a direct Press().
TEST_F(ButtonTest, ButtonsThatMustNotClick) {
    struct Case {
        const char* name;
        // Gets the button as an argument and captures nothing, because the fixture and its objects
        // are rebuilt for each case after the table is made.
        std::function<void(ButtonTest&, Button*)> spoil;
        bool directPressWorks = false;  // Press() skips hit testing
    };
    const Case cases[] = {
        {"inactive object", [](ButtonTest&, Button* b) { b->gameObject()->SetActive(false); }},
        {"inactive parent", [](ButtonTest&, Button* b) { b->transform()->parent()->gameObject()->SetActive(false); }},
        {"disabled component", [](ButtonTest&, Button* b) { b->SetEnabled(false); }},
        {"not interactable", [](ButtonTest&, Button* b) { b->SetInteractable(false); }},
        {"group above not interactable",
         [](ButtonTest&, Button* b) { b->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); }},
        {"scaled to nothing", [](ButtonTest&, Button* b) { b->transform()->SetLocalScale({0, 0, 1}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case in a fresh world, since a spoiled parent or group would otherwise
        // affect the next one. The framework's own SetUp and TearDown still wrap the whole loop.
        TearDown();
        SetUp();
        int clicks = 0;
        // The panel stands between canvas and button, so the cases that spoil the parent change
        // the panel and leave the canvas alone.
        RectTransform* panel = MakeCentred("Panel", canvas->transform(), {0, 0}, {400, 400});
        Button* b = MakeCentreButton(&clicks, panel->transform());
        c.spoil(*this, b);
        Tap(centre);
        EXPECT_EQ(clicks, 0);
        b->Press();
        // The tap has added nothing, so the counter shows the direct press alone. With scale 0
        // there is no area to hit, yet the button is active and interactable, so Press() brings it
        // to 1.
        EXPECT_EQ(clicks, c.directPressWorks ? 1 : 0) << "a direct press obeys the same activity rules";
    }
}

TEST_F(ButtonTest, NonInteractableButtonStillCoversWhatIsBelow) {
    int below = 0, above = 0;
    MakeCentreButton(&below);
    // Same rectangle as the first button. The sum staying 0 shows that the upper one does not
    // click and does not hand the tap down either.
    Button* top = MakeCentreButton(&above);
    top->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(below + above, 0);
}

TEST_F(ButtonTest, ClickNeedsDownAndUpOnTheSameButton) {
    int a = 0, b = 0;
    // A covers x 110..210 and B x 510..610, both at y 590..690, so 160 and 560 are their centres.
    AddButton(MakeCentred("A", canvas->transform(), {-200, 0}, {100, 100}), &a);
    Button* bb = AddButton(MakeCentred("B", canvas->transform(), {200, 0}, {100, 100}), &b);
    Input::InjectPointerDown(160, 640);
    Input::InjectMove(560, 640);
    Input::InjectPointerUp(560, 640);
    RunFrame();
    RunFrame();
    EXPECT_EQ(a + b, 0) << "dragged from A and released over B";

    // The button goes away while held: no click when it comes back before the release.
    Input::InjectPointerDown(560, 640);
    // The press has to take hold in a frame of its own before the object is switched off.
    RunFrame();
    // Off and on again with no frame between: the pressed look is lost, but the release still
    // finds the object that took the press.
    bb->gameObject()->SetActive(false);
    bb->gameObject()->SetActive(true);
    EXPECT_FALSE(bb->isPressed()) << "switching off clears the pressed look";
    Input::InjectPointerUp(560, 640);
    RunFrame();
    EXPECT_EQ(b, 1) << "still the same object under the pointer, so it clicks";

    Input::InjectPointerDown(560, 640);
    RunFrame();
    // Destroyed between press and release, so bb must not be used from here on. The count stays at
    // the 1 from the step before.
    world->Destroy(bb->gameObject());
    Input::InjectPointerUp(560, 640);
    RunFrame();
    EXPECT_EQ(b, 1) << "a destroyed button never clicks";
}

// Appends to a log it does not own, so the vector must outlive every click that can reach the
// recorder.
struct Recorder {
    std::vector<std::string>* log;
    void First() { log->push_back("first"); }
    void Second() { log->push_back("second"); }
};
// A free function has no object to carry the log, so it goes through this pointer. FreeHandler
// does not check it: it must be set before the first tap.
std::vector<std::string>* g_log = nullptr;
void FreeHandler() { g_log->push_back("free"); }

TEST_F(ButtonTest, ListenersRunInOrderAndAreFoundByName) {
    std::vector<std::string> log;
    g_log = &log;
    Recorder rec{&log};
    Button* b = MakeCentreButton(nullptr);
    b->onClick.AddListener(&rec, &Recorder::First, "OnFirst");
    b->onClick.AddListener(&FreeHandler, "OnFree");
    b->onClick.AddListener(&rec, &Recorder::Second, "OnPlayButtonClick");
    // The same object and method a second time. Duplicates are kept, and each entry runs at its
    // own place in the order.
    b->onClick.AddListener(&rec, &Recorder::First, "OnFirst");
    Tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "free", "second", "first"}));

    log.clear();
    // Taking the first match instead would leave free, second, first, so the order checked below
    // tells the two apart.
    b->onClick.RemoveListener(&rec, &Recorder::First);  // the last of the two
    Tap(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "free", "second"}));

    auto found = ui().FindButtonsByHandler("OnPlayButtonClick");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], b);
    // The listener stays attached; only the activity of the object changes the result of the
    // lookup.
    b->gameObject()->SetActive(false);
    EXPECT_TRUE(ui().FindButtonsByHandler("OnPlayButtonClick").empty()) << "only active buttons are offered";
    // The log is a local of this test, so the pointer must not outlast it.
    g_log = nullptr;
}

TEST_F(ButtonTest, ListenerAddedDuringClickRunsNextTime) {
    int later = 0;
    Button* b = MakeCentreButton(nullptr);
    // The first tap adds the inner listener without running it. The second tap runs that one and
    // adds another, which again has to wait, so later is 1 and not 2.
    b->onClick.AddListener(HandlerKey::Token(this, 1), [b, &later] {
        b->onClick.AddListener(HandlerKey::Token(&later, 0), [&later] { ++later; });
    });
    Tap(centre);
    EXPECT_EQ(later, 0);
    Tap(centre);
    EXPECT_EQ(later, 1);
}

TEST_F(ButtonTest, FailingListenerIsLoggedAndTheFrameGoesOn) {
    QuilloTest::LogCapture log;
    int clicks = 0;
    Button* b = MakeCentreButton(&clicks);
    b->gameObject()->SetName("Play");
    // Added after the counting listener from MakeCentreButton, so the click is counted before the
    // exception is thrown.
    b->onClick.AddListener(HandlerKey::Token(this, 2), [] { throw std::runtime_error("boom"); });
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("OnPointerClick of Button on 'Play' failed: boom"));
    // A second tap shows that the exception left neither the button nor the input handling stuck.
    Tap(centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, PressedAndDisabledLooksTintWithoutTouchingTheColour) {
    Button* b = MakeCentreButton(nullptr);
    Graphic* g = b->targetGraphic();
    g->SetColor({1, 0, 0, 1});
    Input::InjectPointerDown(centre.x, centre.y);
    RunFrame();
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(g->tint(), b->colors().pressedColor);
    Input::InjectPointerUp(centre.x, centre.y);
    RunFrame();
    EXPECT_EQ(g->tint(), b->colors().normalColor);
    // The tint follows SetInteractable at once, with no frame between. The group further down is
    // only checked after a RunFrame.
    b->SetInteractable(false);
    EXPECT_EQ(g->tint(), b->colors().disabledColor);
    EXPECT_EQ(g->color(), Color(1, 0, 0, 1));
    // Made interactable again so that only the group can account for the disabled tint that
    // follows.
    b->SetInteractable(true);
    b->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    RunFrame();
    EXPECT_EQ(g->tint(), b->colors().disabledColor) << "a group switched off greys its buttons";
}

TEST_F(ButtonTest, GroupThatDoesNotBlockLetsTouchesThrough) {
    int clicks = 0;
    MakeCentreButton(&clicks);
    // The zero size does not matter, as FillParent stretches the rect over the canvas and so over
    // the button.
    RectTransform* overlay = MakeCentred("Overlay", canvas->transform(), {0, 0}, {0, 0});
    overlay->FillParent();
    AddImage(overlay);
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    group->SetBlocksRaycasts(true);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

// A custom pointer handler gets the press when no button is nearer.
struct Clicker : Behaviour, UI::IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(UI::PointerEventData& d) override { ++clicks; lastPress = d.pressPosition; }
    Vector2 lastPress{0, 0};
};

// The panel has no graphic of its own, so the tap can only hit the label. The search for a handler
// then climbs from the label to its parent.
TEST_F(ButtonTest, PressGoesToNearestHandlerAboveTheHitGraphic) {
    RectTransform* panel = MakeCentred("Panel", canvas->transform(), {0, 0}, {400, 400});
    auto* clicker = panel->gameObject()->AddComponent<Clicker>();
    RectTransform* label = MakeCentred("Label", panel->transform(), {0, 0}, {100, 40});
    AddImage(label);
    Tap(centre);
    EXPECT_EQ(clicker->clicks, 1) << "a child graphic without a handler passes the press up";
    EXPECT_EQ(clicker->lastPress, centre);
}

// A press that began on a screen that has since gone is cancelled: it lets go of its pressed
// look and its release over the same button is no click.
TEST_F(ButtonTest, APressFromAScreenThatWentIsCancelledWithoutAClick) {
    int clicks = 0;
    Button* b = MakeCentreButton(&clicks);
    Graphic* g = b->targetGraphic();
    Input::InjectPointerDown(centre.x, centre.y);
    RunFrame();
    // Makes sure the press has taken hold; without that the normal tint after the new screen would
    // prove nothing.
    ASSERT_EQ(g->tint(), b->colors().pressedColor);
    Input::NewScreen();
    RunFrame();
    EXPECT_EQ(g->tint(), b->colors().normalColor) << "the press was let go";
    Input::InjectPointerUp(centre.x, centre.y);
    RunFrame();
    EXPECT_EQ(clicks, 0);
    Tap(centre);
    EXPECT_EQ(clicks, 1) << "the next touch is an ordinary one";
}

// The hit area may reach past the picture (a small button takes a finger-sized touch) or
// stay inside it; what is drawn does not change.
TEST_F(ButtonTest, RaycastPaddingMovesTheHitAreaNotThePicture) {
    // reach is the distance from the button's centre. Each case taps at both -reach and +reach, so
    // a hit counts 2 clicks and a miss 0.
    struct Case { const char* what; Vector4 padding; float reach; bool hit; };
    const Case cases[] = {
        {"no padding, just outside", {0, 0, 0, 0}, 105, false},
        {"grown by 10, inside the growth", {-10, -10, -10, -10}, 109, true},
        {"grown by 10, outside it", {-10, -10, -10, -10}, 111, false},
        {"shrunk by 10, at the picture's edge", {10, 10, 10, 10}, 98, false},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        Button* b = MakeCentreButton(&clicks);
        // Negative padding grows the hit area. With -10 the edge moves from 100 to 110, so 109
        // hits and 111 misses; with 10 it moves in to 90 and 98 misses.
        b->targetGraphic()->SetRaycastPadding(c.padding);
        // The button is 200 wide: its edge is 100 from the centre, left and right.
        for (float dx : {-c.reach, c.reach}) Tap(centre + Vector2(dx, 0));
        EXPECT_EQ(clicks, c.hit ? 2 : 0) << c.what;
        ui().Layout();
        EXPECT_EQ(b->GetComponent<RectTransform>()->rect().size, Vector2(200, 100)) << c.what;
        // This loop does not rebuild the fixture, so the button must be gone before the next one
        // is made in its place, and before the counter it reports to goes out of scope.
        world->DestroyImmediate(b->gameObject());
    }
}

}  // namespace
}  // namespace UiTest
