/*
 * Builds a small menu from a JSON template and checks that a button's click entry, written as a
 * target path and a method name, reaches the method of a live component. It then clones the built
 * object to see that the two stay independent, and parses a bad template to see what the error
 * names. The component types must be registered before a template that uses them is parsed, which
 * SetUp does.
 */
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "support/WorldFixture.h"

using namespace Engine;

namespace {
// The counter is kept per instance, so it tells which menu a press reached.
struct Menu : Behaviour {
    int plays = 0;
    void OnPlayButtonClick() { ++plays; }
};

class UiTemplates : public QuilloTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        UI::RegisterUiComponents();
        // These strings must match the template's "type" and "method" values exactly. SetUp runs
        // before each test, so the same names are registered again when the tests share a process.
        ComponentRegistry::Register<Menu>("UiTemplateTestMenu").Method("OnPlayButtonClick", &Menu::OnPlayButtonClick);
    }
};
}  // namespace

TEST_F(UiTemplates, ScreenBuiltFromATemplateBindsItsButtonByMethodName) {
    const char* json = R"({
      "name": "Canvas",
      "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "UiTemplateTestMenu"}],
      "children": [
        {"name": "Play", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [300, 120], "anchoredPosition": [0, 200]},
          {"type": "Image", "color": "#33cc55", "shape": "RoundedRectangle", "cornerRadius": 24},
          {"type": "Button", "onClick": [{"target": "/", "method": "OnPlayButtonClick"}]}]},
        {"name": "Label", "components": [
          {"type": "Text", "text": "关卡 12", "fontSize": 48, "alignment": "MiddleCenter"}]}
      ]})";
    auto t = Template::Parse(json, "Test/Menu.json");
    ASSERT_TRUE(t.ok()) << t.error;
    GameObject* root = Instantiate(*t.value);
    ASSERT_NE(root, nullptr);
    auto* button = world->Find("Canvas/Play")->GetComponent<UI::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->onClick.HasListener("OnPlayButtonClick"));
    // The target "/" is the template's root, the Canvas object that carries the menu, so the press
    // must raise the root's counter.
    button->Press();
    EXPECT_EQ(root->GetComponent<Menu>()->plays, 1);
    EXPECT_EQ(world->Find("Canvas/Label")->GetComponent<UI::Text>()->text(), "关卡 12");
    auto* image = world->Find("Canvas/Play")->GetComponent<UI::Image>();
    EXPECT_EQ(image->shape(), UI::Image::Shape::RoundedRectangle);
    // The green byte cc is 204, and 204 / 255 is 0.8.
    EXPECT_NEAR(image->color().g, 0.8f, 0.01f);

    // A clone binds its own copy of the calls to the clone's target.
    GameObject* copy = Instantiate(root);
    // Searching below the clone keeps the lookup from finding the original's button. If the clone
    // still called the original's menu, the root would count 2 and the copy 0.
    copy->transform()->Find("Play")->gameObject()->GetComponent<UI::Button>()->Press();
    EXPECT_EQ(copy->GetComponent<Menu>()->plays, 1);
    EXPECT_EQ(root->GetComponent<Menu>()->plays, 1);
}

TEST_F(UiTemplates, WrongFieldsAreNamed) {
    // An unknown shape already fails in parsing, before any object is created, and the error
    // carries the file name passed as the second argument.
    auto t = Template::Parse(R"({"name":"X","components":[{"type":"Image","shape":"Hexagon"}]})", "Test/Bad.json");
    EXPECT_FALSE(t.ok());
    EXPECT_NE(t.error.find("Test/Bad.json"), std::string::npos) << t.error;
    EXPECT_NE(t.error.find("shape"), std::string::npos) << t.error;
}
