// A whole frame through the render system with the null renderer: no GL, same bookkeeping.
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineStripRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A world with rendering on and one camera at z = -10 looking along +z, so an object at z has a
// view depth of z + 10. No renderer is set, so the null renderer does the counting.
class RenderSystemTest : public QuilloTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Screen::Reset();
        RenderSettings::Reset();
        world->SetRendering(true);
        GameObject* cam = world->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
    }
    void TearDown() override {
        WorldFixture::TearDown();
        // The settings are static and outlive the world, so a sky or fog set by one test has to be
        // cleared before the next.
        RenderSettings::Reset();
    }
    // The renderer keeps the material's address, so m must outlive it.
    MeshRenderer* AddBox(const std::string& name, const Vector3& at, Material* m) {
        GameObject* go = world->CreateObject(name);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Builtin(PrimitiveType::Box));
        r->SetSharedMaterial(m);
        return r;
    }
    RenderSystem& rs() { return world->GetSystem<RenderSystem>(); }
    const RenderStats& stats() { return rs().renderer().stats(); }

    Camera* camera = nullptr;
    // As fixture members these are still alive when TearDown takes the world down.
    Material opaque{"Opaque"}, glass{"Glass"};
};

TEST_F(RenderSystemTest, WholeFrameRunsHeadlessAndCountsWhatWouldBeDrawn) {
    glass.transparent = true;
    AddBox("A", {0, 0, 0}, &opaque);
    AddBox("B", {1, 0, 2}, &opaque);
    AddBox("Behind", {0, 0, -30}, &opaque);  // behind the camera: culled
    AddBox("Glass", {0, 1, 1}, &glass);
    MeshRenderer* off = AddBox("Off", {0, 0, 0}, &opaque);
    off->SetEnabled(false);
    auto* strip = world->CreateObject("Rope")->AddComponent<LineStripRenderer>();
    strip->points = {{0, 0, 0}, {1, 1, 0}};
    auto* fx = world->CreateObject("Fx")->AddComponent<BillboardRenderer>();
    fx->billboards.resize(5);
    DrawList2D ui;
    Vertex2D q[4] = {};
    ui.AddQuad(nullptr, false, q);
    ui.AddQuad(nullptr, false, q);
    rs().SubmitOverlay(ui);  // submitted outside a frame: dropped with the frame it belonged to

    world->Frame(1.0 / 60);
    EXPECT_EQ(stats().frames, 1u);
    EXPECT_EQ(stats().scenes, 1);
    // A, B and Glass are drawn; Behind is culled and Off is disabled.
    EXPECT_EQ(stats().meshDraws, 3);
    // A box has 6 sides of 2 triangles, so 3 boxes make 36.
    EXPECT_EQ(stats().triangles, 36);
    EXPECT_EQ(stats().lineStrips, 1);
    // Counts single billboards, not the one component that holds them.
    EXPECT_EQ(stats().billboards, 5);
    EXPECT_EQ(stats().overlayLists, 0);

    // Submitted during the frame (as the UI does in LateUpdate): drawn that frame.
    struct Submitter : Behaviour {
        DrawList2D* list;
        // LateUpdate runs inside Frame, after the leftover lists are dropped and before drawing,
        // so the list arrives in time.
        void LateUpdate() override { world()->GetSystem<RenderSystem>().SubmitOverlay(*list); }
    };
    // The list pointer has no initial value, so it must be set before the first frame calls
    // LateUpdate.
    world->CreateObject("Canvas")->AddComponent<Submitter>()->list = &ui;
    world->Frame(1.0 / 60);
    EXPECT_EQ(stats().overlayLists, 1);
    // Two quads of two triangles each.
    EXPECT_EQ(stats().overlayTriangles, 4);

    std::string error;
    // There are no pixels to save, so the call has to return false and give the reason through
    // error.
    EXPECT_FALSE(rs().renderer().SaveScreenshot(QuilloTest::TempDir("null-shot") + "/x.png", &error));
    EXPECT_NE(error.find("null renderer"), std::string::npos);
}

TEST_F(RenderSystemTest, OverlaysDoNotPileUpWhileRenderingIsOff) {
    world->SetRendering(false);
    DrawList2D ui;
    Vertex2D q[4] = {};
    ui.AddQuad(nullptr, false, q);
    struct Submitter : Behaviour {
        DrawList2D* list;
        void LateUpdate() override { world()->GetSystem<RenderSystem>().SubmitOverlay(*list); }
    };
    world->CreateObject("Canvas")->AddComponent<Submitter>()->list = &ui;
    // Each frame submits one list. If lists were cleared only by drawing them, 100 would be
    // waiting here.
    Frames(100);
    EXPECT_EQ(rs().pendingOverlayCount(), 1u);  // only this frame's list
}

TEST_F(RenderSystemTest, TransparentGoesFarToNear) {
    glass.transparent = true;
    // Blending needs the farthest surface first. The depths are created as 5, 30, 15, so neither
    // creation order nor its reverse passes; the expected order is 30, 15, 5.
    AddBox("Near glass", {0, 0, -5}, &glass);
    AddBox("Far glass", {0, 0, 20}, &glass);
    AddBox("Mid glass", {0, 0, 5}, &glass);
    AddBox("Opaque", {0, 0, 1}, &opaque);
    SceneView view;
    // BuildView sorts and fills the view by itself, so the order can be read without running a
    // frame.
    rs().BuildView(*camera, view);
    ASSERT_EQ(view.transparent.size(), 3u);
    EXPECT_GT(view.transparent[0].viewDepth, view.transparent[1].viewDepth);
    EXPECT_GT(view.transparent[1].viewDepth, view.transparent[2].viewDepth);
    EXPECT_EQ(view.opaque.size(), 1u);
}

// Opaque things go strictly front to back, whatever their material or mesh: a far box
// sharing the nearest box's material no longer jumps ahead of a nearer one of another
// material. Things at one depth keep a mesh and material together, so they still batch.
TEST_F(RenderSystemTest, OpaqueGoesStrictlyFrontToBack) {
    Material other{"Other"};
    struct Case { const char* name; float z; Material* material; PrimitiveType mesh; };
    const Case cases[] = {
        {"O far", 8, &opaque, PrimitiveType::Box},   {"X mid", 3, &other, PrimitiveType::Box},
        {"O near", 1, &opaque, PrimitiveType::Box},  {"O next", 2, &opaque, PrimitiveType::Box},
        {"X side", 5, &other, PrimitiveType::Box},   {"O side", 5, &opaque, PrimitiveType::Sphere},
        {"X side 2", 5, &other, PrimitiveType::Box}, {"O side 2", 5, &opaque, PrimitiveType::Sphere},
    };
    // AddBox gives each object a box, then SetMesh swaps in the case's own mesh. The four at z = 5
    // share one exact position, so their depths tie and only the grouping rule orders them.
    for (const Case& c : cases) AddBox(c.name, {c.z == 5 ? 1.f : 0.f, 0, c.z}, c.material)->SetMesh(Mesh::Builtin(c.mesh));
    SceneView view;
    rs().BuildView(*camera, view);
    ASSERT_EQ(view.opaque.size(), std::size(cases));
    for (std::size_t i = 1; i < view.opaque.size(); ++i) EXPECT_LE(view.opaque[i - 1].viewDepth, view.opaque[i].viewDepth) << i;
    // The nearest (z = 1) and the farthest (z = 8) both use this material; sorting by material
    // first would put them side by side.
    EXPECT_EQ(view.opaque.front().material, &opaque);
    EXPECT_EQ(view.opaque.back().material, &opaque) << "the far box shares the nearest one's material, not its place";
    // The four at z = 5: two of (other, box), two of (opaque, sphere), each pair side by side.
    int changes = 0;
    // Sorted z values are 1, 2, 3, 5, 5, 5, 5, 8, so the tied group sits at indices 3 to 6 and the
    // loop compares its three neighbouring pairs. Left in creation order the group would alternate
    // and give 3 changes; grouped it gives 1.
    for (std::size_t i = 4; i < 7; ++i)
        changes += view.opaque[i].material != view.opaque[i - 1].material || view.opaque[i].mesh != view.opaque[i - 1].mesh;
    // Confirms that indices 3 to 6 really are the tied group, both ends at depth 15.
    EXPECT_EQ(view.opaque[3].viewDepth, view.opaque[6].viewDepth);
    EXPECT_EQ(changes, 1);
}

TEST_F(RenderSystemTest, ViewCarriesSunSkyAndFogSetAtRunTime) {
    SceneView view;
    // The same view is filled again further down, so BuildView must overwrite everything an
    // earlier call left in it.
    rs().BuildView(*camera, view);
    EXPECT_FALSE(view.hasLight);
    EXPECT_EQ(view.sky, RenderSettings::DefaultSkybox());
    EXPECT_FALSE(view.fog.enabled);

    GameObject* sun = world->CreateObject("Sun");
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.7f;
    sun->transform()->SetEulerAngles({90, 0, 0});  // pointing straight down
    Material sky = Material::Gradient("Port Sky", {0, 0, 1, 1}, {1, 1, 1, 1});
    RenderSettings::SetSkybox(&sky);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({0.5f, 0.2f, 0.1f, 1});
    rs().BuildView(*camera, view);
    EXPECT_TRUE(view.hasLight);
    // Turning 90 degrees about x swings forward from +z to -y, so the direction is the way the
    // light travels, not the way towards the sun.
    EXPECT_NEAR(view.lightDirection.y, -1, 1e-5f);
    EXPECT_FLOAT_EQ(view.lightIntensity, 0.7f);
    EXPECT_EQ(view.sky, &sky);
    EXPECT_TRUE(view.fog.enabled);
    EXPECT_EQ(view.fog.color, Color(0.5f, 0.2f, 0.1f, 1));

    camera->clearFlags = CameraClearFlags::SolidColor;
    rs().BuildView(*camera, view);
    // The settings still hold the sky material; the camera's clear flags alone keep it out of the
    // view.
    EXPECT_EQ(view.sky, nullptr);

    // A new scene starts from the defaults again.
    world->RegisterScene(1, [](World&) {});
    // The scene's setup function is empty, so the defaults checked next come from the load itself.
    world->LoadSceneImmediate(1);
    EXPECT_EQ(RenderSettings::skybox(), RenderSettings::DefaultSkybox());
    EXPECT_FALSE(RenderSettings::fog());
}

TEST_F(RenderSystemTest, OverlayHooksNeedRealPixels) {
    int calls = 0;
    RenderHooks::overlay.Add(HandlerKey::Token(this, 1), [&] { ++calls; });
    Frames(3);
    // The handler captures the local calls by reference, so it must go before this body ends; an
    // equal token finds it again.
    RenderHooks::overlay.Remove(HandlerKey::Token(this, 1));
    EXPECT_EQ(calls, 0);  // a debug console would touch GL: not with the null renderer
}

TEST(RenderSettingsFog, AmountFollowsTheMode) {
    RenderSettings::Reset();
    struct Case { FogMode mode; float density, start, end, distance, expected; };
    // Linear uses start and end and clamps: (20 - 10) / (30 - 10) = 0.5, with 0 before the start
    // and 1 past the end. The other modes use only density: 1 - exp(-0.1 * 10), and squared 1 -
    // exp(-(0.1 * 5)^2) = 1 - exp(-0.25). At distance 10 both exponential modes agree because the
    // product is 1, so the row at 5 is what tells them apart.
    const Case cases[] = {
        {FogMode::Linear, 0, 10, 30, 5, 0},
        {FogMode::Linear, 0, 10, 30, 20, 0.5f},
        {FogMode::Linear, 0, 10, 30, 50, 1},
        {FogMode::Linear, 0, 10, 10, 9, 0},   // start == end: a hard edge, no division by zero
        {FogMode::Linear, 0, 10, 10, 11, 1},
        {FogMode::Exponential, 0.1f, 0, 0, 10, 1 - std::exp(-1.f)},
        {FogMode::ExponentialSquared, 0.1f, 0, 0, 10, 1 - std::exp(-1.f)},
        {FogMode::ExponentialSquared, 0.1f, 0, 0, 5, 1 - std::exp(-0.25f)},
    };
    RenderSettings::SetFog(true);
    for (const Case& c : cases) {
        RenderSettings::SetFogMode(c.mode);
        RenderSettings::SetFogDensity(c.density);
        RenderSettings::SetFogStartDistance(c.start);
        RenderSettings::SetFogEndDistance(c.end);
        EXPECT_NEAR(RenderSettings::FogAmount(c.distance), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
    }
    RenderSettings::SetFog(false);
    // The last mode and density are still set and would give nearly full fog at 1000; the switch
    // has to win over them.
    EXPECT_EQ(RenderSettings::FogAmount(1000), 0);
    RenderSettings::Reset();
}

TEST_F(RenderSystemTest, MaterialInstancesAreSeparateFromTheSharedMaterial) {
    MeshRenderer* a = AddBox("A", {0, 0, 0}, &opaque);
    MeshRenderer* b = AddBox("B", {0, 0, 0}, &opaque);
    opaque.color = {1, 0, 0, 1};
    EXPECT_EQ(b->material()->color, Color(1, 0, 0, 1));  // shared: one change shows everywhere
    // The first request gives a a material of its own, and from then on a draws with that while b
    // stays on the shared one.
    Material* mine = a->materialInstance();
    mine->color = {0, 1, 0, 1};
    EXPECT_EQ(a->materialInstance(), mine);  // made once
    EXPECT_EQ(a->material()->color, Color(0, 1, 0, 1));
    EXPECT_EQ(b->material()->color, Color(1, 0, 0, 1));
    EXPECT_EQ(opaque.color, Color(1, 0, 0, 1));
    // Assigning a shared material drops the instance, so mine no longer has any say in how a
    // looks.
    a->SetSharedMaterial(&glass);
    EXPECT_FALSE(a->hasMaterialInstance());
    EXPECT_EQ(a->material(), &glass);
}

}  // namespace
