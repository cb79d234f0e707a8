// The whole engine layer in one picture: physics bodies resting on a floor, a rope pulled
// between two bodies and drawn from its particle chain, a particle system drawn as
// billboards, and an interface built from the real widgets with the label "关卡 12".
#include "support/Skip.h"
#include "platform/core/Log.h"
#include "platform/drawing/ParticleDrawer.h"
#include "platform/drawing/RopeDrawer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenGL.h"
#include "platform/render/GLES3Renderer.h"
#include "platform/render/GLWindow.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeLink.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Engine;

namespace {
// The rectangle is clipped to the picture before the loops, so one that hangs over an edge counts
// fewer pixels and one wholly outside counts 0, without reading beyond rgba. With x0 = -5 and w =
// 24 the columns scanned are 0 to 18. Pixels are four bytes each, stored row by row, and pred sees
// the first byte of one pixel.
int Count(const Image& img, int x0, int y0, int w, int h, bool (*pred)(const std::uint8_t*)) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x0 + w); ++x)
            n += pred(&img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4]) ? 1 : 0;
    return n;
}

class FullStack : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // GoogleTest still calls TearDown after a skipped or failed SetUp, so TearDown must cope
        // with a null world and a handler that was never added.
        if (!gl.Open(error)) QUILLO_SKIP_UNLESS_CI("no GL context could be created: " << error);
        window = gl.window.get();
        renderer = gl.renderer.get();
        world = std::make_unique<World>();
        world->SetRendering(true);
        world->GetSystem<RenderSystem>().SetRenderer(renderer);
        // The event is static and outlives the fixture, while the lambda captures this. The same
        // token, built from this and 0, has to be used to remove it.
        UI::UISystem::drawListReady.Add(HandlerKey::Token(this, 0),
                                        [this](const DrawList2D& l) { world->GetSystem<RenderSystem>().SubmitOverlay(l); });
    }
    void TearDown() override {
        // The order matters: the handler dereferences world, so it goes before the world does, and
        // the world's render system was given a renderer that belongs to gl, so the world goes
        // before gl closes.
        UI::UISystem::drawListReady.Remove(HandlerKey::Token(this, 0));
        world.reset();
        gl.Close();
        // The static settings were given the address of sky, a member of this fixture, and must
        // not keep it past the test.
        RenderSettings::Reset();
    }

    // The scale alone gives the box its size; the mesh is the built-in box and the collider gets
    // no size of its own. A box that is not dynamic has a collider but no body, unless the caller
    // adds one as the post does.
    GameObject* Box(const char* name, Vector3 at, Vector3 size, Material* m, bool dynamic) {
        GameObject* go = world->CreateObject(name);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(size);
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->SetMesh(Mesh::Builtin(PrimitiveType::Box));
        mr->SetSharedMaterial(m);
        go->AddComponent<BoxCollider>();
        if (dynamic) go->AddComponent<RigidBody>()->SetMass(1);
        return go;
    }

    // The scene keeps pointers to these materials. Members are destroyed in reverse order, so
    // declaring them above gl and world makes them outlive both.
    Material sky = Material::Gradient("Sky", {0.15f, 0.35f, 0.8f, 1}, {0.85f, 0.9f, 0.95f, 1});
    Material floorMat{"Floor", {0.35f, 0.38f, 0.42f, 1}};
    Material crateMat{"Crate", {0.95f, 0.55f, 0.15f, 1}};
    QuilloTest::OffscreenGL gl;
    // Borrowed from gl, which owns them; null until SetUp has opened it and not to be used after
    // gl.Close().
    GLWindow* window = nullptr;
    GLES3Renderer* renderer = nullptr;
    std::unique_ptr<World> world;
};
}  // namespace

TEST_F(FullStack, PhysicsRopeParticlesAndInterfaceDrawTogether) {
    RenderSettings::SetSkybox(&sky);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({0.75f, 0.7f, 0.85f, 1});
    GameObject* cam = world->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 5, -10});
    cam->transform()->LookAt({0, 1, 2});
    world->CreateObject("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});

    // Centre -0.5 with height 1 puts the top of the floor at y = 0, so a crate of size 1 rests
    // with its centre near 0.5.
    Box("Floor", {0, -0.5f, 2}, {12, 1, 12}, &floorMat, false);
    GameObject* crate = Box("Crate", {-2, 3, 2}, {1, 1, 1}, &crateMat, true);

    // A rope from a fixed post to a free crate, shortened so it pulls.
    GameObject* post = Box("Post", {3, 2, 2}, {0.3f, 4, 0.3f}, &floorMat, false);
    post->AddComponent<RigidBody>()->SetIsKinematic(true);  // ends pull bodies, not bare colliders
    GameObject* ropeGo = world->CreateObject("Rope");
    auto* rope = ropeGo->AddComponent<Rope>();
    rope->SetEnds(post->AddComponent<RopeLink>(), crate->AddComponent<RopeLink>());
    // The centres of post and crate start sqrt(5² + 1²), about 5.1, apart, so a rest length of 2.5
    // has the rope stretched from the first step.
    rope->SetRestLength(2.5f);
    auto* drawer = ropeGo->AddComponent<RopeDrawer>();
    drawer->width = 0.12f;
    drawer->color = {0.9f, 0.1f, 0.1f, 1};

    GameObject* fx = world->CreateObject("Sparks");
    fx->transform()->SetPosition({0, 4, 4});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.startSize = 0.4f;
    ps->main.startSpeed = 1.5f;
    ps->main.startColor = MinMaxGradient(Color{1, 0.9f, 0.2f, 1});
    ps->emission.rateOverTime = 80;
    // A fixed seed keeps the particle pattern, and with it the yellow pixel count, from varying by
    // chance.
    ps->SetRandomSeed(7);
    ps->Play();
    fx->AddComponent<ParticleDrawer>();

    GameObject* canvasGo = world->CreateObject("Canvas");
    canvasGo->AddComponent<UI::Canvas>();
    GameObject* panel = world->CreateObject("Panel", canvasGo->transform());
    auto* panelImage = panel->AddComponent<UI::Image>();
    panelImage->SetColor({0.12f, 0.16f, 0.22f, 1});
    auto* pr = panel->GetComponent<UI::RectTransform>();
    // Both anchors sit at the bottom middle, so the size delta is the panel's whole size and the
    // anchored position is measured from that point. The pixel checks at the end repeat these
    // numbers.
    pr->SetAnchors({0.5f, 0}, {0.5f, 0});
    pr->SetSizeDelta({640, 260});
    pr->SetAnchoredPosition({0, 170});
    GameObject* play = world->CreateObject("Play", panel->transform());
    auto* playImage = play->AddComponent<UI::Image>();
    playImage->SetColor({0.2f, 0.75f, 0.3f, 1});
    playImage->SetShape(UI::Image::Shape::RoundedRectangle);
    playImage->SetCornerRadius(20);
    play->AddComponent<UI::Button>();
    play->GetComponent<UI::RectTransform>()->SetSizeDelta({220, 100});
    play->GetComponent<UI::RectTransform>()->SetAnchoredPosition({160, 0});
    GameObject* label = world->CreateObject("Level", panel->transform());
    auto* text = label->AddComponent<UI::Text>();
    text->SetText("关卡 12");
    text->SetFontSize(56);
    text->SetColor(Color::White());
    text->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->GetComponent<UI::RectTransform>()->SetSizeDelta({280, 100});
    label->GetComponent<UI::RectTransform>()->SetAnchoredPosition({-150, 0});

    // 90 steps of 1/60 s make 1.5 s, time for the crate to fall and be pulled in and for the
    // emitter to release up to 120 particles at 80 a second.
    for (int i = 0; i < 90; ++i) {
        world->Frame(1.0 / 60.0);
        window->Swap();
    }

    // Physics: the crate fell, never through the floor, and the rope pulled it to its length.
    EXPECT_GT(crate->transform()->position().y, 0.3f);
    // Checked beside the length because a slack rope would also pass the length test.
    EXPECT_TRUE(rope->isPulling());
    // Ten percent of stretch is allowed, so the limit is 2.75.
    EXPECT_LT(rope->CurrentLength(), 2.5f * 1.1f);

    const std::string path = std::string(QUILLO_BINARY_DIR) + "/screenshots/full_stack.png";
    std::string error;
    // Saved before any pixel is checked, so the picture is there to look at when a count below
    // fails.
    ASSERT_TRUE(renderer->SaveScreenshot(path, &error)) << error;
    Image img;
    ASSERT_TRUE(renderer->ReadPixels(img, error)) << error;
    Camera* c = Camera::main();
    ASSERT_NE(c, nullptr);

    // Rope: red pixels around the middle of its chain.
    const auto& chain = rope->Particles();
    // Asserted first because chain[8] is read next and stands for the middle only while the chain
    // has 16 particles.
    ASSERT_EQ(chain.size(), 16u);
    const Vector3 mid = c->WorldToScreenPoint(chain[8]);
    // The drawn red is about 230, 25, 25 in bytes; the looser limits leave room for fog and edges.
    // Only 16 of the 576 pixels need to match, since the rope is thin.
    EXPECT_GT(Count(img, int(mid.x) - 12, int(mid.y) - 12, 24, 24, [](const std::uint8_t* p) { return p[0] > 150 && p[1] < 90 && p[2] < 90; }), 15);
    // Crate: orange where the camera says it is.
    const Vector3 cs = c->WorldToScreenPoint(crate->transform()->position());
    EXPECT_GT(Count(img, int(cs.x) - 10, int(cs.y) - 10, 20, 20, [](const std::uint8_t* p) { return p[0] > 170 && p[2] < 110; }), 100);
    // Particles: yellow around the emitter.
    EXPECT_GT(ps->particleCount(), 20);
    const Vector3 sp = c->WorldToScreenPoint(fx->transform()->position());
    EXPECT_GT(Count(img, int(sp.x) - 80, int(sp.y) - 80, 160, 160, [](const std::uint8_t* p) { return p[0] > 180 && p[1] > 160 && p[2] < 120; }), 100);
    // Interface: the button's green and the label's white glyphs on the dark panel.
    EXPECT_GT(Count(img, 360 + 160 - 80, 170 - 30, 160, 60, [](const std::uint8_t* p) { return p[1] > 150 && p[0] < 90; }), 5000);
    // The same panel centre, moved 150 left and widened by 140 to each side, gives the label's own
    // 280 by 100 area.
    const int white = Count(img, 360 - 150 - 140, 170 - 50, 280, 100, [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; });
    EXPECT_GT(white, 400) << "label glyphs missing";
    // The upper bound is 14000 pixels, half the area: a solid white rectangle would pass the lower
    // bound but not this one.
    EXPECT_LT(white, 280 * 100 / 2) << "label is a block, not glyphs";
}
