// The hand skins as made things: every skin's mesh, materials, icon and preview model exist
// and agree, no two skins look alike, the Epic ones stand out, dressing a hand swaps its
// parts cleanly and refuses what it does not know, and nothing of a hand is physical.
#include "game/builders/ContentFixture.h"
#include "game/builders/TextureAssets.h"
#include "game/data/HandsData.h"
#include "game/preview/HandLooks.h"

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using Quillo::Scripts::Game::Data::HandsDataAsset;
using Quillo::Scripts::Game::Data::HandsRarityType;
using Quillo::Scripts::Game::Preview::HandLooks;
namespace fs = std::filesystem;

// Gives the tests the real skin assets and a way to read which parts a dressed hand shows.
class HandLooksTest : public QuilloTest::ContentFixture {
protected:
    struct Skin {
        std::string name;
        const HandsDataAsset* asset;
    };
    // Reads the folder instead of a fixed list, so a new skin is tested without being named here;
    // only the count of 13 has to follow. The order of directory entries is unspecified, so no
    // test may rely on it. A skin that fails to load is reported and left out, and the count then
    // fails too.
    std::vector<Skin> Skins() {
        std::vector<Skin> out;
        for (const auto& e : fs::directory_iterator(QuilloTest::SourcePath("assets/Hands"))) {
            const std::string name = e.path().stem().string();
            auto a = Engine::Resources::Load<HandsDataAsset>("Hands/" + name);
            EXPECT_TRUE(a.ok()) << a.error;
            if (a.ok()) out.push_back({name, a.value});
        }
        EXPECT_EQ(out.size(), 13u);
        return out;
    }
    // Takes direct children only, in child order, so entry i can be compared with part i of the
    // mesh. A switched-off child counts as no part, since it is not drawn.
    static std::vector<Engine::MeshRenderer*> Parts(Engine::GameObject* hand) {
        std::vector<Engine::MeshRenderer*> out;
        for (Engine::Transform* c : hand->transform()->children())
            if (c->gameObject()->activeSelf())
                if (auto* r = c->gameObject()->GetComponent<Engine::MeshRenderer>()) out.push_back(r);
        return out;
    }
};

TEST_F(HandLooksTest, EverySkinsMeshMaterialsIconAndPreviewModelExistAndAgree) {
    for (const Skin& s : Skins()) {
        SCOPED_TRACE(s.name);
        const auto* mesh = HandLooks::Mesh(s.asset->handsMesh);
        ASSERT_NE(mesh, nullptr) << s.asset->handsMesh;
        ASSERT_FALSE(s.asset->materials.empty());
        // Fewer materials than parts is allowed, because dressing repeats the last one on the
        // remaining parts. More would leave a material without a use.
        EXPECT_LE(s.asset->materials.size(), mesh->parts.size()) << "a material for a part the mesh does not have";
        for (const auto& m : s.asset->materials) EXPECT_NE(HandLooks::Material(m), nullptr) << m;
        for (const auto* m : mesh->parts) EXPECT_GT(m->triangleCount(), 20u);
        auto icon = Quillo::Scripts::Game::Builders::Textures::Load(s.asset->skinIcon);
        ASSERT_TRUE(icon.ok()) << icon.error;
        EXPECT_EQ(icon.value->width, 256);

        // The preview model is made of the same mesh and materials as the hand in the game.
        std::ifstream in(QuilloTest::SourcePath("assets/" + s.asset->handModel + ".json"));
        ASSERT_TRUE(in) << s.asset->handModel;
        const auto doc = nlohmann::json::parse(in);
        EXPECT_EQ(doc.at("args").at("mesh"), s.asset->handsMesh);
        // Compares the order as well as the names, since a material's place decides which part
        // wears it.
        EXPECT_EQ(doc.at("args").at("materials").get<std::vector<std::string>>(), s.asset->materials);
        // A model without the "sparkle" key reads as false, so the ordinary models may leave it
        // out.
        EXPECT_EQ(doc.at("args").value("sparkle", false), s.asset->handsRarityType == HandsRarityType::Epic)
            << "Epic models sparkle, and only they do";
        // Starts before the model is spawned, so that anything logged while it is built is caught.
        // The message below reads the first line only when the check fails, which means that a
        // line exists.
        QuilloTest::LogCapture logs;
        Engine::GameObject* model = Spawn(s.asset->handModel);
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(logs.lines().empty()) << logs.lines().front().text;
        EXPECT_EQ(Parts(model->transform()->Find("Hand")->gameObject()).size(), mesh->parts.size());
    }
}

TEST_F(HandLooksTest, EachSkinHasItsOwnLookAndTheEpicOnesGlow) {
    // The key is the mesh together with the ordered materials. Two skins may share either one, but
    // not both.
    std::set<std::pair<std::string, std::vector<std::string>>> looks;
    std::set<std::string> meshes;
    for (const Skin& s : Skins()) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(looks.insert({s.asset->handsMesh, s.asset->materials}).second) << "looks like another skin";
        meshes.insert(s.asset->handsMesh);
        // An Epic hand has a part lit from within (unlit or see-through), whatever the light.
        bool glows = false;
        // One glowing material is enough. A name that does not load is skipped here, as the test
        // above already reports it.
        for (const auto& m : s.asset->materials)
            if (const auto* mat = HandLooks::Material(m))
                glows = glows || mat->shader == Engine::MaterialShader::Unlit || mat->transparent;
        EXPECT_EQ(glows, s.asset->handsRarityType == HandsRarityType::Epic);
    }
    // At least 7 shapes among the 13 skins, so colour alone does not tell them all apart.
    EXPECT_GE(meshes.size(), 7u) << "the skins share too few hand shapes";
}

// Dresses one object several times over: first a hand of three parts, then one of two, then three
// looks that must be refused. The second dressing shows whether anything of the first stays
// visible.
TEST_F(HandLooksTest, DressingSwapsThePartsAndRefusesWhatItDoesNotKnow) {
    Engine::GameObject* hand = world->CreateObject("Hand");
    ASSERT_TRUE(HandLooks::Dress(hand, "Meshes/Hands Jewel",
                                 {"Materials/Hands Gold", "Materials/Hands Gold Trim", "Materials/Hands Gold Gem"})
                    .ok());
    ASSERT_EQ(Parts(hand).size(), 3u);
    // Fewer materials than parts: the last one goes on the rest.
    ASSERT_TRUE(HandLooks::Dress(hand, "Meshes/Hands Glove", {"Materials/Hands Coral"}).ok());
    auto parts = Parts(hand);
    ASSERT_EQ(parts.size(), 2u) << "the third part of the bigger hand is left on";
    EXPECT_EQ(parts[0]->material(), HandLooks::Material("Materials/Hands Coral"));
    EXPECT_EQ(parts[1]->material(), HandLooks::Material("Materials/Hands Coral"));
    EXPECT_EQ(parts[0]->mesh(), HandLooks::Mesh("Meshes/Hands Glove")->parts[0]);

    // The last field is text that the error has to contain, so that a refusal says which name or
    // list was wrong.
    struct Bad {
        const char* mesh;
        std::vector<std::string> materials;
        const char* named;
    } bad[] = {{"Meshes/Hands Tentacle", {"Materials/Hands Coral"}, "Meshes/Hands Tentacle"},
               {"Meshes/Hands", {"Materials/Hands Plaid"}, "Materials/Hands Plaid"},
               {"Meshes/Hands", {}, "no material"}};
    // The hand still wears the two coral parts from before. Each refusal must leave them as they
    // are, so Dress has to check the mesh and the materials before it changes anything.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.named);
        const Engine::Status st = HandLooks::Dress(hand, b.mesh, b.materials);
        EXPECT_FALSE(st.ok());
        EXPECT_NE(st.error.find(b.named), std::string::npos) << st.error;
        parts = Parts(hand);
        ASSERT_EQ(parts.size(), 2u) << "a refused look changed the hand";
        EXPECT_EQ(parts[0]->material(), HandLooks::Material("Materials/Hands Coral"));
    }
}

TEST_F(HandLooksTest, TheModelBuilderNamesAWrongArgument) {
    QuilloTest::LogCapture logs;
    const std::string dir = QuilloTest::TempDir("hand-model");
    // Resources are looked up under this root from here on, so the name "Bad" finds the file
    // written next.
    Engine::Resources::SetRoot(dir);
    std::ofstream(dir + "/Bad.json")
        << R"({"name": "Bad", "builder": "Hand Model", "args": {"mesh": "Meshes/Hands Tentacle", "materials": ["Materials/Hands Gold"], "glitter": true}})";
    auto r = Engine::InstantiateResource("Bad");
    std::string all;
    for (const auto& l : logs.lines()) all += l.text + "\n";
    // Both mistakes must be in the log after a single build, so the builder may not stop at the
    // first one.
    EXPECT_NE(all.find("args.mesh"), std::string::npos) << all;
    EXPECT_NE(all.find("glitter"), std::string::npos) << all;
    // Either outcome is accepted, a failed result or an object, as long as no "Hand" child was
    // made.
    if (r.ok() && r.value) {
        EXPECT_EQ(r.value->transform()->Find("Hand"), nullptr) << "a wrong model is built anyway";
    }
}

TEST_F(HandLooksTest, NoPartOfAHandOrItsModelIsPhysical) {
    for (const Skin& s : Skins()) {
        Engine::GameObject* model = Spawn(s.asset->handModel);
        ASSERT_NE(model, nullptr);
        // The search goes through the whole model, so it covers the "Hand" child and its parts
        // too.
        EXPECT_TRUE(model->GetComponentsInChildren<Engine::Collider>().empty()) << s.name;
        EXPECT_TRUE(model->GetComponentsInChildren<Engine::RigidBody>().empty()) << s.name;
    }
}

}  // namespace
