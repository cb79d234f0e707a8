/*
 * Checks how the _tagType field of a TagController is read from a JSON template: accepted values
 * are instantiated and read back from the component, and an unknown name must fail at parsing.
 * SetUp registers the component types before a template is parsed.
 */
#include "game/interactables/TagController.h"
#include "game/rope/RopeComponents.h"
#include "platform/assets/Template.h"
#include "support/WorldFixture.h"

using Quillo::Scripts::Game::Interactables::TagController;
using Quillo::Scripts::Game::Interactables::TagType;

namespace {
class Tags : public QuilloTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Quillo::Scripts::Game::Rope::RegisterRopeComponents();
    }
    // The argument is pasted into the JSON as it stands, so a name must bring its own quotes, as
    // in "\"Saw\"", while a number such as 4 goes in bare.
    static std::string Saw(const std::string& tag) {
        return R"({"name": "Saw", "tag": "Deadly", "components": [{"type": "TagController", "_tagType": )" + tag + "}]}";
    }
};
}  // namespace

TEST_F(Tags, TemplatesNameTheTagTypeByNameOrNumber) {
    struct Case { std::string written; TagType expected; };
    for (const Case& c : {Case{"\"Saw\"", TagType::Saw}, Case{"\"Default\"", TagType::Default}, Case{"\"Rope\"", TagType::Rope},
                          Case{"4", TagType::Balloon}, Case{"\"Tesla\"", TagType::Tesla}}) {
        auto t = Engine::Template::Parse(Saw(c.written), "Prefabs/Saw.json");
        ASSERT_TRUE(t.ok()) << t.error;
        auto* go = Engine::Instantiate(*t.value);
        EXPECT_EQ(go->GetComponent<TagController>()->TagType(), c.expected) << c.written;
    }
}

TEST_F(Tags, AnUnknownTagTypeIsAnErrorNamingTheFileAndField) {
    auto t = Engine::Template::Parse(Saw("\"Sawblade\""), "Prefabs/Saw.json");
    ASSERT_FALSE(t.ok());
    EXPECT_NE(t.error.find("Prefabs/Saw.json"), std::string::npos) << t.error;
    EXPECT_NE(t.error.find("_tagType"), std::string::npos) << t.error;
}
