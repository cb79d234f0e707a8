/*
 * Checks the looks of locations and the lists a location builds from its contents. Hand-written
 * templates and small JSON files are parsed into components or data, and the tests compare the
 * resulting pointers, lists and error texts with what the source declared. Most of the work runs
 * in a light world whose resource root points at the real assets, while the last test plays a
 * level in a full session. Materials reach a surface through static game state, so that state has
 * to be set before the frame in which the surface reads it, and cleared again afterwards.
 */
#include "game/data/LocationData.h"
#include "game/data/MaterialsPlatformsData.h"
#include "game/locations/IActivable.h"
#include "game/locations/LocationManager.h"
#include "game/locations/PlatformTextureChanger.h"
#include "game/managers/GameDataManager.h"
#include "game/session/GameManager.h"
#include "game/session/SessionComponents.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/render/MeshRenderer.h"
#include "game/session/SessionFixture.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using namespace Quillo::Scripts::Game;
using Locations::LocationType;
using Locations::PlatformType;
using Data::MaterialData;
using Data::MaterialsPlatformsData;

// Smallest activable component a template can carry. Being a Behaviour lets it sit on an object,
// and being an IActivable gets it into a platform's obstacle list; the public flag shows whether a
// call through that interface arrived.
class Spinner : public Engine::Behaviour, public Locations::IActivable {
public:
    // Has to match both the string registered in SetUp and the "type" written in the template,
    // since the three are tied together only by this text.
    const char* TypeName() const override { return "LocationTestSpinner"; }
    void Activate(bool isActive) override { spinning = isActive; }
    bool spinning = false;
};

class LocationParts : public QuilloTest::WorldFixture {
protected:
    // The old root is read before it is replaced, otherwise TearDown would have nothing to go back
    // to. Components are registered here because templates refer to them by name, so the names
    // must be known before a test builds one.
    void SetUp() override {
        WorldFixture::SetUp();
        previousRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(QuilloTest::SourcePath("assets"));
        Session::RegisterSessionComponents();
        Engine::ComponentRegistry::Register<Spinner>("LocationTestSpinner");
    }
    // The location kind, the materials pointer and the resource root are all static and would leak
    // into the next test, so each is put back before the base fixture shuts down.
    void TearDown() override {
        Session::GameManager::ResetStatics();
        Managers::GameDataManager::MaterialsPlatformsData = nullptr;
        Engine::Resources::SetRoot(previousRoot);
        WorldFixture::TearDown();
    }
    // Returns null after recording the load error. ASSERT macros cannot be used in a function that
    // returns a value, so tests that dereference the result check it themselves first.
    const MaterialsPlatformsData* Materials() {
        auto m = Engine::Resources::Load<MaterialsPlatformsData>("Materials Data");
        EXPECT_TRUE(m.ok()) << m.error;
        return m.ok() ? m.value : nullptr;
    }
    std::string previousRoot;
};

// The platform's own style picks the row and the current location picks the column. A port
// platform in a city gets portMaterialCity, while an airport platform in a city gets
// cityMaterialCity, because there is no airport row.
TEST_F(LocationParts, SurfaceMaterialIsTheStyleRowAndTheLocationColumn) {
    using M = MaterialData MaterialsPlatformsData::*;
    struct Case { PlatformType platform; LocationType location; M expected; };
    const Case cases[] = {
        {PlatformType::Port, LocationType::Port, &MaterialsPlatformsData::portMaterialPort},
        {PlatformType::Port, LocationType::City, &MaterialsPlatformsData::portMaterialCity},
        {PlatformType::Port, LocationType::Airport, &MaterialsPlatformsData::portMaterialAirport},
        {PlatformType::City, LocationType::Port, &MaterialsPlatformsData::cityMaterialPort},
        {PlatformType::City, LocationType::City, &MaterialsPlatformsData::cityMaterialCity},
        {PlatformType::City, LocationType::Airport, &MaterialsPlatformsData::cityMaterialAirport},
        // Airport platforms are dressed in the city style.
        {PlatformType::Airport, LocationType::Port, &MaterialsPlatformsData::cityMaterialPort},
        {PlatformType::Airport, LocationType::City, &MaterialsPlatformsData::cityMaterialCity},
        {PlatformType::Airport, LocationType::Airport, &MaterialsPlatformsData::cityMaterialAirport},
    };
    const MaterialsPlatformsData* m = Materials();
    ASSERT_NE(m, nullptr);
    for (const Case& c : cases) {
        const MaterialData* got = Locations::PlatformTextureChanger::MaterialFor(*m, c.platform, c.location);
        // Compares addresses, not contents: the result must be the very field inside the loaded
        // data, so a copy with equal values would fail.
        EXPECT_EQ(got, &(m->*c.expected)) << "platform " << int(c.platform) << " in location " << int(c.location);
    }
}

// A value outside the known kinds must neither crash nor pick a default. Both statics are set
// before the frame runs, because the changer reads them when it first wakes up in that frame.
TEST_F(LocationParts, AnUnknownLocationKindLogsAndLeavesTheSurfaceAsItWas) {
    Managers::GameDataManager::MaterialsPlatformsData = Materials();
    Session::GameManager::LocationType = static_cast<LocationType>(7);
    auto* surface = world->CreateObject("Surface");
    auto* renderer = surface->AddComponent<Engine::MeshRenderer>();
    surface->AddComponent<Locations::PlatformTextureChanger>();
    QuilloTest::LogCapture logs;
    Frames(1);
    EXPECT_EQ(logs.Count("Error?"), 1);
    // The renderer was created without a material, so null here means that nothing was assigned.
    EXPECT_EQ(renderer->material(), nullptr);
}

// The platform and point names, and the z positions, are chosen so that no other order gives the
// same result. By z the points would run A (-5), B (1), C (9), and by name also A, B, C; only a
// depth-first walk of the tree yields C, A, B. Platforms work the same way: Z comes before A
// although A sorts first, and A is found one level deeper under Holder.
TEST_F(LocationParts, ContentsAreListedInHierarchyOrderAndSwitchedOffOnesAreLeftOut) {
    auto t = Engine::Template::Parse(R"({
      "name": "Location", "components": [{"type": "LocationManager"}],
      "children": [
        {"name": "Z Platform", "components": [{"type": "PlatformManager"}], "children": [
          {"name": "C", "position": [0, 0, 9], "components": [{"type": "PathPoint", "pathPointType": "Jump"}]},
          {"name": "Group", "children": [
            {"name": "A", "position": [0, 0, -5], "components": [{"type": "PathPoint", "pathPointType": "Enemies"}]},
            {"name": "Saw", "components": [{"type": "LocationTestSpinner"}]}]},
          {"name": "B", "position": [0, 0, 1], "components": [{"type": "PathPoint", "pathPointType": "Move"}]},
          {"name": "Off Group", "active": false, "children": [
            {"name": "Hidden", "components": [{"type": "PathPoint"}, {"type": "EnemyController"}, {"type": "LocationTestSpinner"}]}]},
          {"name": "Disabled", "components": [{"type": "LocationTestSpinner", "enabled": false}]}]},
        {"name": "Off Platform", "active": false, "components": [{"type": "PlatformManager"}]},
        {"name": "Holder", "children": [
          {"name": "A Platform", "components": [{"type": "PlatformManager"}]}]}
      ]})",
                                     "Order.json");
    ASSERT_TRUE(t.ok()) << t.error;
    auto* root = Engine::Instantiate(*t.value);
    auto* location = root->GetComponent<Locations::LocationManager>();
    ASSERT_EQ(location->Platforms.size(), 2u);
    EXPECT_EQ(location->Platforms[0]->gameObject()->name(), "Z Platform");
    EXPECT_EQ(location->Platforms[1]->gameObject()->name(), "A Platform");
    // A reference, not a copy, so the checks after the platform is switched off look at the live
    // lists.
    const auto& platform = *location->Platforms[0];
    std::vector<std::string> names;
    for (const auto& p : platform.PathPoints) names.push_back(p->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(platform.PathPoints[1]->pathPointType, Locations::PathPointType::Enemies);
    // The only enemy sits under the inactive Off Group, so an empty list shows that an inactive
    // parent hides everything below it.
    EXPECT_TRUE(platform.Enemies.empty());
    // Three spinners are declared but one counts: Hidden is under an inactive parent and the one
    // on Disabled is itself not enabled.
    ASSERT_EQ(platform.Obstacles.size(), 1u);
    platform.Obstacles[0]->Activate(true);
    // Activating through the list and then reading the flag by path shows that the entry is the
    // component in the tree, and that nesting under Group does not matter.
    EXPECT_TRUE(world->Find("Location/Z Platform/Group/Saw")->GetComponent<Spinner>()->spinning);
    // The lists stay as taken: switching a platform off later does not empty them.
    location->Platforms[0]->gameObject()->SetActive(false);
    EXPECT_EQ(platform.PathPoints.size(), 3u);
    EXPECT_EQ(location->Platforms.size(), 2u);
}

// Guards the shipped assets rather than the code: a renamed texture or a file with the wrong
// location type fails here instead of showing up in a level.
TEST_F(LocationParts, TheAuthoredLooksAndMaterialsAreComplete) {
    struct Case { const char* path; LocationType type; };
    for (const Case c : {Case{"Locations Data/Port", LocationType::Port}, Case{"Locations Data/City", LocationType::City},
                         Case{"Locations Data/Airport", LocationType::Airport}}) {
        auto d = Engine::Resources::Load<Data::LocationData>(c.path);
        ASSERT_TRUE(d.ok()) << d.error;
        EXPECT_EQ(d.value->locationType, c.type) << c.path;
        EXPECT_TRUE(d.value->skyBox.material().IsSky()) << c.path;
        // A search limited to position 0 can only match at the start, so a result of 0 means the
        // path begins with this prefix; anything else gives npos.
        EXPECT_EQ(d.value->enemyTexture.rfind("Textures/Robot ", 0), 0u) << c.path;
        EXPECT_EQ(d.value->enemyDeadTexture.rfind("Textures/Robot Dead ", 0), 0u) << c.path;
    }
    const MaterialsPlatformsData* m = Materials();
    ASSERT_NE(m, nullptr);
    std::set<std::string> names;
    for (const MaterialData* md : {&m->portMaterialPort, &m->portMaterialCity, &m->portMaterialAirport, &m->cityMaterialPort,
                                   &m->cityMaterialCity, &m->cityMaterialAirport}) {
        EXPECT_FALSE(md->material().IsSky());
        EXPECT_TRUE(md->mainTexture()) << md->name() << ": " << md->mainTexture().path();
        // The material must point at the same texture object that the data holds, so a texture
        // that loaded but was never wired into the material is caught.
        EXPECT_EQ(md->material().mainTexture, md->mainTexture().get()) << md->name();
        names.insert(md->name());
    }
    // The set drops duplicates, so six names mean that no two of the six materials share one.
    EXPECT_EQ(names.size(), 6u);
}

// Both fields are wrong on purpose. The single error text must mention each of them, so loading
// may not stop at the first bad field.
TEST_F(LocationParts, AMalformedLookNamesTheFileAndTheField) {
    auto folder = QuilloTest::TempDir("bad-look");
    std::filesystem::create_directories(folder + "/Locations Data");
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the load reads it.
    std::ofstream(folder + "/Locations Data/Bad.json") << R"({"skyBox": {"skyTop": "blue"}, "locationType": "Moon"})";
    Engine::Resources::SetRoot(folder);
    auto d = Engine::Resources::Load<Data::LocationData>("Locations Data/Bad");
    ASSERT_FALSE(d.ok());
    EXPECT_NE(d.error.find("Locations Data/Bad.json"), std::string::npos) << d.error;
    EXPECT_NE(d.error.find("skyBox.skyTop"), std::string::npos) << d.error;
    EXPECT_NE(d.error.find("locationType"), std::string::npos) << d.error;
}

// A missing texture makes the whole load fail instead of leaving a material without one. The error
// has to carry the file, the dotted field path and the texture name, so an author can find the
// entry.
TEST_F(LocationParts, ASurfaceTextureThatDoesNotLoadNamesTheFileAndTheField) {
    auto folder = QuilloTest::TempDir("bad-materials");
    std::ofstream(folder + "/Materials Data.json") << R"({"portMaterialCity": {"name": "P", "color": "#ffffff", "mainTexture": "Textures/No Such Floor"}})";
    Engine::Resources::SetRoot(folder);
    auto d = Engine::Resources::Load<MaterialsPlatformsData>("Materials Data");
    ASSERT_FALSE(d.ok());
    EXPECT_NE(d.error.find("Materials Data.json"), std::string::npos) << d.error;
    EXPECT_NE(d.error.find("portMaterialCity.mainTexture"), std::string::npos) << d.error;
    EXPECT_NE(d.error.find("No Such Floor"), std::string::npos) << d.error;
}

// The surfaces of a built level take their materials on their first frame.
class PlatformSurfaces : public QuilloTest::SessionFixture {};

// Platform 1 takes the port row and Platform 2 the city row, both in the city column. The
// materials come from the data the launch loaded, so the pointers can be compared directly.
TEST_F(PlatformSurfaces, EachLivePlatformOfACityLevelIsDressedForTheCity) {
    LaunchGame();
    const Engine::Template* t = ParseFile("tests/game/session/data/Boss Location.json");
    ASSERT_NE(t, nullptr);
    PlayLevel(4, t);
    Frames(1);
    const auto* m = GameDataManager::MaterialsPlatformsData;
    ASSERT_NE(m, nullptr);
    // Looks the renderer up afresh on each call. It is also used on Platform 3 while that is
    // switched off, so the search has to reach inactive objects.
    auto surface = [&](const char* platform) {
        return world().Find(std::string("Game/Game Manager/Boss Location/") + platform + "/Surface")->GetComponent<Engine::MeshRenderer>();
    };
    EXPECT_EQ(surface("Platform 1")->material(), &m->portMaterialCity.material());
    EXPECT_EQ(surface("Platform 2")->material(), &m->cityMaterialCity.material());
    EXPECT_NE(surface("Platform 2")->material()->mainTexture, nullptr) << "the slabs are drawn as a flat colour";
    // Switched off until the character gets there.
    EXPECT_EQ(surface("Platform 3")->material(), nullptr);
    // Activation alone does not dress the surface; the frame after it does, which is why a
    // platform switched on late still gets its material.
    world().Find("Game/Game Manager/Boss Location/Platform 3")->SetActive(true);
    Frames(1);
    EXPECT_EQ(surface("Platform 3")->material(), &m->cityMaterialCity.material());
}

}  // namespace
