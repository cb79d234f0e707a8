/*
 * Gives each UI test a fresh world, canvas, screen and input state, and builds widgets through the
 * same components the game uses. Tests add rects below the canvas, put images or buttons on them,
 * then inject pointer events and run frames to have them handled.
 */
#pragma once
// A headless world with one 720x1280 reference canvas, and helpers to build widgets and
// tap through the same input path the game uses.
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/UI.h"
#include "support/WorldFixture.h"

namespace UiTest {

using namespace Engine;
using Engine::UI::Button;
using Engine::UI::Canvas;
using Engine::UI::CanvasGroup;
using Engine::UI::Graphic;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::UISystem;
using UiImage = Engine::UI::Image;

class UiFixture : public QuilloTest::WorldFixture {
public:
    void SetUp() override {
        Screen::Reset();
        Input::Reset();
        WorldFixture::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // Undoes SetUp in reverse: the world goes first, and only then are the shared input and screen
    // states cleared for the next test.
    void TearDown() override {
        WorldFixture::TearDown();
        Input::Reset();
        Screen::Reset();
    }

    UISystem& ui() { return UISystem::Of(*world); }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = world->CreateObject(name);
        auto* c = go->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        return c;
    }

    RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 pos, Vector2 size) {
        GameObject* go = world->CreateObject(name, parent);
        auto* r = go->AddComponent<RectTransform>();
        r->SetAnchors(anchorMin, anchorMax);
        r->SetPivot(pivot);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        return r;
    }
    // The position is an offset from the parent's centre. On the 720x1280 canvas, {160, 10} puts
    // the centre at screen point (520, 650).
    RectTransform* MakeCentred(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    }
    UiImage* AddImage(RectTransform* r) { return r->gameObject()->AddComponent<UiImage>(); }
    // Adds the image itself, so pass a rect without one. The listener keeps the clicks pointer and
    // writes through it, also using it as its key, so the counter must outlive every press. With
    // null, no listener is added.
    Button* AddButton(RectTransform* r, int* clicks = nullptr) {
        AddImage(r);
        auto* b = r->gameObject()->AddComponent<Button>();
        if (clicks) b->onClick.AddListener(HandlerKey::Token(clicks, 0), [clicks] { ++*clicks; });
        return b;
    }
    UiImage* MakeBlocker(Transform* parent) {
        RectTransform* r = MakeCentred("Blocker", parent, {0, 0}, {0, 0});
        // Replaces the zero size given above with the parent's full area.
        r->FillParent();
        UiImage* img = AddImage(r);
        img->SetColor({0, 0, 0, 0});  // invisible, still catches touches
        return img;
    }

    // One frame as the app loop runs it.
    void RunFrame() {
        Input::BeginFrame();
        world->Frame(1.0 / 60.0);
        Input::EndFrame();
    }
    // Both pointer events are injected before a frame runs, and two frames follow, so a caller can
    // check the result straight after the call.
    void Tap(Vector2 p) {
        Input::InjectPointerDown(p.x, p.y);
        Input::InjectPointerUp(p.x, p.y);
        RunFrame();
        RunFrame();
    }

    // Belongs to the world, so it is valid only between SetUp and TearDown.
    Canvas* canvas = nullptr;
};

}  // namespace UiTest
