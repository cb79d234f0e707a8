// Saw, gas bottle, crate, barrel, platform and scenery: what each builds, and args refused.
#include "game/builders/ContentFixture.h"
#include "game/builders/MaterialLibrary.h"
#include "game/builders/MeshLibrary.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Quillo::Scripts::Game::Builders;

namespace {

// Builds the game's props from prefabs and from small inline JSON templates, then inspects the
// resulting objects: colliders, bodies, tags, meshes and materials. Each test starts from the
// fixture's fresh world, and those about motion advance that world before measuring. The mesh and
// material libraries are reached through static calls and outlive one prop, so sharing is judged
// by comparing pointers and counts taken inside the test. The tests of refused arguments and
// unknown names read the reported text through a log capture, which has to be open before the call
// that logs.
class PropBuilderTest : public QuilloTest::ContentFixture {};

TEST_F(PropBuilderTest, SawIsADeadlySpinningToothedDisc) {
    GameObject* saw = Spawn("Prefabs/Saw", {0, 1, 5});
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->tag(), "Deadly");
    auto* box = saw->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger());
    EXPECT_EQ(saw->GetComponent<RigidBody>(), nullptr) << "a saw is a static hazard";
    Transform* blade = saw->transform()->Find("Blade");
    ASSERT_NE(blade, nullptr);
    auto* r = blade->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    // The bound is 18 * 2 = 36, and exactly 36 triangles would still fail.
    EXPECT_GT(r->mesh()->triangleCount(), 18u * 2) << "no teeth on the disc";
    EXPECT_NE(r->sharedMaterial()->mainTexture, nullptr);

    const Quaternion before = blade->localRotation();
    Advance(0.1);
    // The inverse of the earlier rotation times the present one leaves just the turn made in
    // between, whatever pose the blade started in. At 540 degrees a second, 0.1 seconds gives 54
    // degrees. Keep the interval short: an angle says nothing of whole turns, so a long wait would
    // wrap round.
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * blade->localRotation()));
    EXPECT_NEAR(turned, 54.f, 3.f);  // 540 degrees a second
    // The collider sits on the root and the spin belongs to the child, so the hazard's box has to
    // stay where the saw was placed.
    EXPECT_LT(glm::length(saw->transform()->position() - Vector3(0, 1, 5)), 1e-5f) << "the root spun away";

    // What a body part hitting it would see: the object tagged "Deadly".
    RaycastHit hit;
    // The ray starts five units before the saw at the same height and reaches ten along +Z, so it
    // must cross the box. A miss stops the test here because the next line dereferences the hit
    // collider.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider->gameObject()->tag(), "Deadly");
}

TEST_F(PropBuilderTest, GasBottleHasABodyANozzleAndASwitchedOffBlast) {
    GameObject* bottle = Spawn("Prefabs/Gas Bottle");
    ASSERT_NE(bottle, nullptr);
    auto* rb = bottle->GetComponent<RigidBody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_NE(bottle->transform()->Find("Nozzle"), nullptr);
    // The lookup has to return this child even though it is switched off, as the next checks read
    // its state, tag and collider.
    Transform* blast = bottle->transform()->Find("Explosion Range");
    ASSERT_NE(blast, nullptr);
    EXPECT_FALSE(blast->gameObject()->activeSelf());
    EXPECT_EQ(blast->gameObject()->tag(), "Deadly");
    auto* sphere = blast->gameObject()->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger());
}

// Each loose prop and static piece: whether it has a body, its mass, and a textured look.
TEST_F(PropBuilderTest, PropsCarryTheirBodiesCollidersAndTexturedLooks) {
    // One row per prefab. The mass is compared just when a body is found, so the zeros in the rows
    // without a body are never read.
    struct Case {
        const char* prefab;
        bool body;
        float mass;
        const char* material;
        const char* renderer;  // child holding the main renderer ("" = the root)
    };
    const Case cases[] = {
        {"Prefabs/Crate Box", true, 5, "Wood Crate", ""},
        {"Prefabs/Barrel", true, 3, "Barrel", ""},
        {"Prefabs/Gas Bottle", true, 1, "Gas Bottle", "Bottle"},
        {"Prefabs/Platform", false, 0, "Platform Port", "Surface"},
        {"Prefabs/Bollard", false, 0, "Bollard", "Post"},
        {"Prefabs/Lamp Post", false, 0, "Lamp Post", "Pole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        GameObject* go = Spawn(c.prefab);
        ASSERT_NE(go, nullptr);
        EXPECT_NE(go->GetComponent<Collider>(), nullptr);
        auto* rb = go->GetComponent<RigidBody>();
        // Compares presence in both directions: a missing body on a crate fails, and so does an
        // unexpected body on a platform.
        EXPECT_EQ(rb != nullptr, c.body);
        if (rb) { EXPECT_FLOAT_EQ(rb->mass(), c.mass); }
        Transform* holder = *c.renderer ? go->transform()->Find(c.renderer) : go->transform();
        ASSERT_NE(holder, nullptr);
        auto* r = holder->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        // A pointer comparison, so an equal-looking copy of the library's material would fail.
        EXPECT_EQ(r->sharedMaterial(), MaterialLibrary::Get(c.material));
    }
}

TEST_F(PropBuilderTest, ACrateDroppedOnAPlatformRestsOnItsTopFace) {
    // Both templates are parsed from text so that the arguments under test are visible here: the
    // platform takes its tag and its location's material from them, and the crate is made
    // non-kinematic so that it falls.
    auto p = Template::Parse(R"({"name": "P", "builder": "Platform", "args": {"size": [4, 0.5, 4], "location": "City", "tag": "Ground"}})",
                             "P.json");
    ASSERT_TRUE(p.ok()) << p.error;
    GameObject* platform = Instantiate(*p.value);
    EXPECT_EQ(platform->tag(), "Ground");
    EXPECT_EQ(platform->transform()->Find("Surface")->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial(),
              MaterialLibrary::Get("Platform City"));
    auto c = Template::Parse(R"({"name": "C", "position": [0, 2, 0], "builder": "CrateBox", "args": {"size": 0.8, "kinematic": false}})", "C.json");
    ASSERT_TRUE(c.ok()) << c.error;
    GameObject* crate = Instantiate(*c.value);
    Advance(2.0);
    // The crate is 0.8 high and its position is its centre, so resting at 0.4 puts its underside
    // at y = 0. The platform is 0.5 thick and stands at the origin, which means its position marks
    // the top face and not the middle of the slab.
    EXPECT_NEAR(crate->transform()->position().y, 0.4f, 0.03f);
}

TEST_F(PropBuilderTest, SharedMeshesAndMaterialsAreMadeOncePerProcess) {
    Spawn("Prefabs/Barrel");
    // The count is taken after a first barrel, so whatever meshes a barrel needs exist already.
    // Two more barrels must then add none, regardless of what earlier tests loaded.
    const std::size_t meshes = MeshLibrary::Count();
    GameObject* a = Spawn("Prefabs/Barrel");
    GameObject* b = Spawn("Prefabs/Barrel");
    EXPECT_EQ(MeshLibrary::Count(), meshes);
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->mesh(), b->GetComponent<MeshRenderer>()->mesh());
    // A destroyed prop leaves the shared material intact for the others.
    Material* m = a->GetComponent<MeshRenderer>()->sharedMaterial();
    // A frame is run after the request so that the removal has been carried out before the
    // surviving barrel is checked. From here on only b and the saved material pointer may be used.
    world->Destroy(a);
    Frames(1);
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial(), m);
    EXPECT_EQ(MaterialLibrary::Get("Barrel"), m);
}

TEST_F(PropBuilderTest, EveryLibraryMaterialLoadsWithItsTexture) {
    // Opened before the first lookup, since a complaint made while a material loads would
    // otherwise be missed.
    QuilloTest::LogCapture logs;
    for (const std::string& name : MaterialLibrary::Names()) {
        SCOPED_TRACE(name);
        Material* m = MaterialLibrary::Get(name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, name);
    }
    // The streamed text is evaluated only when the check fails, and then at least one line exists,
    // so taking the front line is valid.
    EXPECT_FALSE(logs.Contains("MaterialLibrary")) << logs.lines().front().text;
    // The style rows share a location's surface and differ in cast.
    EXPECT_EQ(MaterialLibrary::Get("Port Platform City")->mainTexture, MaterialLibrary::Get("City Platform City")->mainTexture);
    // Same texture pointer above, different colour here: the two rows differ by tint over one
    // shared picture.
    EXPECT_NE(MaterialLibrary::Get("Port Platform City")->color, MaterialLibrary::Get("City Platform City")->color);
}

TEST_F(PropBuilderTest, UnknownMaterialNamesAreNullAndReportedOnce) {
    QuilloTest::LogCapture logs;
    EXPECT_EQ(MaterialLibrary::Get("Chrome"), nullptr);
    EXPECT_EQ(MaterialLibrary::Get("Chrome"), nullptr);
    // Both lookups return null, but the second adds no line to the log.
    EXPECT_EQ(logs.Count("MaterialLibrary: no material named 'Chrome'"), 1);
}

// A wrong argument names the builder and the argument, and nothing is built.
TEST_F(PropBuilderTest, BadArgsAreReportedByNameAndBuildNothing) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The expected messages are matched as substrings, so the barrel row accepts any reason after
    // the argument's name. The row with two faults shows that they are joined into one message by
    // a semicolon, with the unknown argument ahead of the range error although the JSON lists them
    // the other way round.
    const Case cases[] = {
        {R"({"builder": "Robot", "args": {"size": "big"}})", "Robot: args.size: expected a number"},
        {R"({"builder": "Robot", "args": {"location": "Moon"}})", "Robot: args.location: \"Moon\" is not Port, City or Airport"},
        {R"({"builder": "Robot", "args": {"armor": {"bone": "Tail"}}})", "Robot: args.armor.bone: no bone named \"Tail\""},
        {R"({"builder": "Robot", "args": {"texture": "Textures/Nothing Here"}})", "Robot: Textures: no asset \"Textures/Nothing Here\""},
        {R"({"builder": "Robot", "args": {"texture": "../../etc/passwd"}})", "Robot: Textures: asset path \"../../etc/passwd\""},
        {R"({"builder": "Robot", "args": {"armor": {"pieces": 0, "side": 1}}})", "Robot: args.armor.side: unknown argument; args.armor.pieces: 0 is outside 1 to 8"},
        {R"({"builder": "Saw", "args": {"teeth": 2}})", "Saw: args.teeth: 2 is outside 3 to 128"},
        {R"({"builder": "Saw", "args": {"colour": [1, 0, 0]}})", "Saw: args.colour: unknown argument"},
        {R"({"builder": "Platform", "args": {"size": [1, 2]}})", "Platform: args.size: expected [x, y, z]"},
        {R"({"builder": "Barrel", "args": {"height": 0.5, "radius": 0.4}})", "Barrel: args.radius:"},
        {R"({"builder": "Scenery", "args": {"kind": "Tree"}})", "Scenery: args.kind: \"Tree\" is not Bollard or Lamp Post"},
        {R"({"builder": "CrateBox", "args": 3})", "CrateBox: args: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each row, so a message left by an earlier row cannot satisfy this one.
        QuilloTest::LogCapture logs;
        // The faulty builder goes on a child of a valid object. Parsing must still succeed,
        // because builder arguments are judged when the template is instantiated.
        auto t = Template::Parse(std::string(R"({"name": "Thing", "children": [)") + c.json + "]}", "Bad.json");
        ASSERT_TRUE(t.ok()) << t.error;
        GameObject* root = Instantiate(*t.value);
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->transform()->childCount(), 1);
        // The child object itself is still made; what a refused builder must leave out is
        // everything it would have put on or under it.
        GameObject* holder = root->transform()->GetChild(0)->gameObject();
        EXPECT_EQ(holder->transform()->childCount(), 0);
        EXPECT_EQ(holder->GetComponent<Collider>(), nullptr);
        EXPECT_EQ(holder->GetComponent<MeshRenderer>(), nullptr);
        EXPECT_TRUE(logs.Contains(c.message)) << (logs.lines().empty() ? "" : logs.lines().back().text);
        EXPECT_TRUE(logs.Contains("Bad.json")) << "the template is not named";
    }
}

}  // namespace

namespace {

TEST_F(PropBuilderTest, TemplatesCanSpinAnythingWithASpinner) {
    auto t = Template::Parse(R"({"name": "Fan", "components": [{"type": "Spinner", "axis": [0, 1, 0], "degreesPerSecond": -90}]})",
                             "Fan.json");
    ASSERT_TRUE(t.ok()) << t.error;
    GameObject* fan = Instantiate(*t.value);
    Advance(1.0);
    // A second at -90 degrees per second about +Y should end at this rotation. The check measures
    // what is left between it and the real one, so a spin in the wrong direction, ending at +90,
    // would show as 180 degrees and not pass as a plain angle of 90 would.
    const Quaternion expected = glm::angleAxis(glm::radians(-90.f), Vector3(0, 1, 0));
    EXPECT_LT(glm::degrees(glm::angle(glm::inverse(expected) * fan->transform()->localRotation())), 2.f);
    // Unlike a builder's arguments, a component field of the wrong type is refused by the parse
    // itself, so there is nothing to instantiate.
    auto bad = Template::Parse(R"({"name": "Fan", "components": [{"type": "Spinner", "degreesPerSecond": "fast"}]})", "Fan.json");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("degreesPerSecond"), std::string::npos) << bad.error;
}

}  // namespace
