// A frame that finds nothing changed keeps the last layout. These tests change one thing
// at a time after a kept frame and compare what the player would get (hit tests over the
// whole screen and the drawn triangles) with a layout made from scratch.
#include "UiFixture.h"

#include "platform/core/World.h"

#include <functional>
#include <memory>

namespace UiTest {
namespace {

// Runs a call in the middle of a frame, as game code does from its Update.
class InFrame final : public Behaviour {
public:
    std::function<void()> once;
    void Update() override {
        if (!once) return;
        auto call = std::move(once);
        once = nullptr;
        call();
    }
};

// What the player gets from the UI: the graphic under each point of a grid over the
// screen, and every drawn vertex.
struct Picture {
    std::vector<Vector3> positions;  // of every rect the fixture made
    std::vector<const Graphic*> hits;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    bool operator==(const Picture&) const = default;
};

class KeptLayout : public UiFixture {
public:
    using UiFixture::world;
    // A panel with two buttons, a label, a group holding a third button, a hidden popup, a
    // rect-only container and a plain object; a box at the canvas's corner; a second canvas overlapping the
    // first, under a plain object whose group says no to its button; a switched-off canvas.
    void Build() {
        panel = MakeRect("Panel", canvas->transform(), {0.1f, 0.1f}, {0.9f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        AddImage(panel)->SetColor({0.2f, 0.2f, 0.2f, 1});
        left = MakeCentred("Left", panel->transform(), {-120, 200}, {160, 80});
        leftButton = AddButton(left);
        right = MakeCentred("Right", panel->transform(), {120, 200}, {160, 80});
        rightButton = AddButton(right);
        label = MakeCentred("Label", panel->transform(), {0, 0}, {400, 60})->gameObject()->AddComponent<Text>();
        label->SetText("Level 7");
        label->SetFontSize(30);
        RectTransform* groupRect = MakeCentred("Group", panel->transform(), {0, -200}, {300, 120});
        group = groupRect->gameObject()->AddComponent<CanvasGroup>();
        group->SetAlpha(0.6f);
        grouped = MakeCentred("Grouped", groupRect->transform(), {0, 0}, {200, 80});
        groupedButton = AddButton(grouped);
        popup = MakeCentred("Popup", panel->transform(), {0, 100}, {300, 300});
        AddImage(popup)->SetColor({1, 0, 0, 1});
        popup->gameObject()->SetActive(false);
        holder = MakeRect("Holder", panel->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 60}, {100, 100});
        plain = world->CreateObject("Plain", panel->transform());
        world->CreateObject("Plain child", plain->transform());
        corner = MakeRect("Corner", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {20, 20}, {50, 50});
        AddImage(corner);
        GameObject* stand = world->CreateObject("Stand");
        stand->AddComponent<CanvasGroup>()->SetInteractable(false);
        front = MakeCanvas("Front", 1);
        front->transform()->SetParent(stand->transform(), false);
        frontImage = AddImage(MakeCentred("Badge", front->transform(), {0, 200}, {120, 120}));
        frontImage->SetColor({0, 1, 0, 1});
        frontButton = AddButton(MakeCentred("Go", front->transform(), {0, -500}, {100, 60}));
        frontButton->SetInteractable(false);
        off = MakeCanvas("Off", 2);
        off->SetEnabled(false);
        doer = world->CreateObject("Doer")->AddComponent<InFrame>();
    }

    Picture Look() {
        Picture p;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 36; ++x) p.hits.push_back(ui().Raycast({10.f + 20.f * x, 10.f + 20.f * y}));
        DrawList2D list;
        ui().BuildDrawList(list);
        for (const Vertex2D& v : list.vertices)
            p.vertices.insert(p.vertices.end(), {v.x, v.y, v.u, v.v, float(v.r), float(v.g), float(v.b), float(v.a)});
        p.indices = list.indices;
        // Read after the hit tests, so after laying out.
        for (const RectTransform* r : world->FindObjectsOfType<RectTransform>(true)) p.positions.push_back(r->transform()->localPosition());
        return p;
    }
    // The same look after forcing a layout from scratch.
    Picture LookFresh() {
        UI::LayoutStamp::Bump();
        return Look();
    }

    RectTransform *panel = nullptr, *left = nullptr, *right = nullptr, *grouped = nullptr, *popup = nullptr, *holder = nullptr,
                  *corner = nullptr;
    Button *leftButton = nullptr, *rightButton = nullptr, *groupedButton = nullptr, *frontButton = nullptr;
    GameObject* plain = nullptr;
    Text* label = nullptr;
    CanvasGroup* group = nullptr;
    Canvas *front = nullptr, *off = nullptr;
    UiImage* frontImage = nullptr;
    InFrame* doer = nullptr;
};

struct Change {
    const char* name;
    std::function<void(KeptLayout&)> make;
    bool shows = true;  // whether the player sees a difference
};

TEST_F(KeptLayout, EveryChangeAfterAKeptFrameShowsAsAFreshLayoutWouldShowIt) {
    const Change changes[] = {
        {"text changed", [](KeptLayout& t) { t.label->SetText("Level 8, the long way round"); }},
        {"anchors changed", [](KeptLayout& t) { t.panel->SetAnchors({0, 0}, {0.5f, 1}); }},
        {"size changed", [](KeptLayout& t) { t.left->SetSizeDelta({60, 200}); }},
        {"size set", [](KeptLayout& t) { t.right->SetSize({300, 30}); }},
        {"anchored position set", [](KeptLayout& t) { t.left->SetAnchoredPosition({-50, -10}); }},
        {"pivot changed", [](KeptLayout& t) { t.right->SetPivot({0, 0}); }},
        {"filled the parent", [](KeptLayout& t) { t.grouped->FillParent(); }},
        {"moved through its Transform",
         [](KeptLayout& t) { t.left->transform()->SetLocalPosition(t.left->transform()->localPosition() + Vector3(33.3f, -71.7f, 0)); }},
        {"moved through its Transform where taking it in rounds", [](KeptLayout& t) { t.corner->transform()->SetLocalPosition({0.1f, 0.1f, 0}); }},
        // Adopted into the anchored position (0.1 + 360 rounds), the move comes back from
        // the layout a little off, as it always has.
        {"moved, then its anchored position read",
         [](KeptLayout& t) {
             t.corner->transform()->SetLocalPosition({0.1f, 0.1f, 0});
             (void)t.corner->anchoredPosition();
         }},
        {"parent scaled", [](KeptLayout& t) { t.panel->transform()->SetLocalScale({0.5f, 0.5f, 1}); }},
        {"parent rotated", [](KeptLayout& t) { t.panel->transform()->SetLocalEulerAngles({0, 0, 30}); }},
        {"popup switched on", [](KeptLayout& t) { t.popup->gameObject()->SetActive(true); }},
        {"button switched off", [](KeptLayout& t) { t.right->gameObject()->SetActive(false); }},
        {"image disabled", [](KeptLayout& t) { t.left->GetComponent<UiImage>()->SetEnabled(false); }},
        {"no longer a raycast target", [](KeptLayout& t) { t.frontImage->SetRaycastTarget(false); }},
        {"group faded", [](KeptLayout& t) { t.group->SetAlpha(0.25f); }},
        {"group lets touches through", [](KeptLayout& t) { t.group->SetBlocksRaycasts(false); }},
        {"group not interactable", [](KeptLayout& t) { t.group->SetInteractable(false); }},
        {"group disabled", [](KeptLayout& t) { t.group->SetEnabled(false); }},
        {"button not interactable", [](KeptLayout& t) { t.leftButton->SetInteractable(false); }},
        // The group above its canvas greys it when told, but the layout's look wins.
        {"button interactable again", [](KeptLayout& t) { t.frontButton->SetInteractable(true); }},
        {"button colours", [](KeptLayout& t) { t.rightButton->SetColors({Color::White(), Color::White(), {1, 0, 0, 1}}); t.rightButton->SetInteractable(false); }},
        {"button disabled", [](KeptLayout& t) { t.leftButton->SetEnabled(false); t.leftButton->GetComponent<UiImage>()->SetRaycastTarget(false); }},
        {"screen resized", [](KeptLayout&) { Screen::SetSize(1080, 1920); }},
        {"screen of another shape", [](KeptLayout&) { Screen::SetSize(900, 1280); }},
        {"reparented", [](KeptLayout& t) { t.right->transform()->SetParent(t.holder->transform(), false); }},
        // The same objects in the same order, one of them a level up.
        {"last child moved up a level",
         [](KeptLayout& t) {
             t.AddImage(t.holder);
             t.LookFresh();
             t.holder->transform()->SetParent(t.canvas->transform(), false);
             t.corner->transform()->SetAsLastSibling();
         }},
        {"sibling order", [](KeptLayout& t) { t.panel->transform()->GetChild(0)->SetAsLastSibling(); }},
        {"destroyed in the frame", [](KeptLayout& t) { t.world->Destroy(t.left->gameObject()); }},
        // Nothing of it is drawn, and nothing of it may be read once it is gone.
        {"plain object destroyed", [](KeptLayout& t) { t.world->Destroy(t.plain); }, false},
        {"component destroyed", [](KeptLayout& t) { t.world->Destroy(t.right->GetComponent<UiImage>()); }},
        {"object created",
         [](KeptLayout& t) { t.AddImage(t.MakeCentred("New", t.holder->transform(), {0, 0}, {90, 90}))->SetColor({0, 0, 1, 1}); }},
        {"image added", [](KeptLayout& t) { t.AddImage(t.holder); }},
        {"canvas sorted under", [](KeptLayout& t) { t.front->SetSortingOrder(-1); }},
        {"canvas switched off", [](KeptLayout& t) { t.front->SetEnabled(false); }},
        {"canvas nested in another", [](KeptLayout& t) { t.front->transform()->SetParent(t.holder->transform(), false); }},
        {"canvas put under a switched-off one", [](KeptLayout& t) { t.front->transform()->parent()->SetParent(t.off->transform(), false); }},
        {"canvas reference resolution", [](KeptLayout& t) { t.canvas->SetReferenceResolution({360, 640}); }},
        {"canvas of constant pixel size",
         [](KeptLayout& t) {
             t.front->SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
             t.front->SetConstantScaleFactor(2);
         }},
        {"canvas moved by someone else", [](KeptLayout& t) { t.front->transform()->SetLocalPosition({10, 10, 0}); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        TearDown();
        SetUp();
        Build();
        RunFrame();
        RunFrame();
        const Picture before = Look();
        ASSERT_GT(ui().layoutsKept(), 0u) << "the fixture must start from a kept layout";
        Picture midFrame, midFrameFresh;
        doer->once = [&] {
            change.make(*this);
            midFrame = Look();
            midFrameFresh = LookFresh();
        };
        RunFrame();
        EXPECT_EQ(midFrame, midFrameFresh) << "right after the change, inside the frame";
        const Picture after = Look();
        EXPECT_EQ(after, LookFresh()) << "at the next frame";
        if (change.shows) EXPECT_NE(after, before) << "the change must show, or the case proves nothing";
        else EXPECT_EQ(after, before);
    }
}

TEST_F(KeptLayout, AStillScreenIsLaidOutOnceAndTapsStillLand) {
    Build();
    int clicks = 0;
    leftButton->onClick.AddListener(HandlerKey::Token(&clicks, 0), [&clicks] { ++clicks; });
    RunFrame();
    const std::uint64_t done = ui().layoutsDone();
    for (int i = 0; i < 5; ++i) RunFrame();
    EXPECT_EQ(ui().layoutsDone(), done) << "frames that change nothing keep the layout";
    // A scale tween, a colour and a new label change nothing laid out.
    panel->transform()->SetLocalScale({1.1f, 1.1f, 1});
    frontImage->SetColor({1, 1, 1, 0.5f});
    label->SetText("Level 9");
    RunFrame();
    EXPECT_EQ(ui().layoutsDone(), done);
    // The tap lands through the kept layout.
    Tap(ui().ScreenCenterOf(left));
    EXPECT_EQ(clicks, 1);
    RunFrame();
    const std::uint64_t afterTap = ui().layoutsDone();
    left->SetAnchoredPosition({-100, 150});
    RunFrame();
    EXPECT_EQ(ui().layoutsDone(), afterTap + 1) << "a move is laid out";
}

TEST_F(KeptLayout, EachNewWorldHasItsOwnSystem) {
    // Worlds made one after another (often at the same address) never share a UI system.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TearDown();
        SetUp();
        UiImage* image = AddImage(MakeCentred("Image", canvas->transform(), {0, 0}, {100, 100}));
        RunFrame();
        EXPECT_EQ(ui().Raycast({360, 640}), image);
        auto other = std::make_unique<World>();
        GameObject* otherCanvas = other->CreateObject("Other canvas");
        otherCanvas->AddComponent<Canvas>();
        GameObject* otherObject = other->CreateObject("Other image", otherCanvas->transform());
        otherObject->AddComponent<RectTransform>()->SetSizeDelta({50, 50});
        UiImage* otherImage = otherObject->AddComponent<UiImage>();
        EXPECT_EQ(UISystem::Of(*other).Raycast({360, 640}), otherImage);
        EXPECT_EQ(ui().Raycast({360, 640}), image);
        EXPECT_EQ(ui().Raycast({330, 640}), image) << "the other world's smaller image is not in this one";
    }
}

}  // namespace
}  // namespace UiTest
