/*
 * Checks that components can be created, named and called through the registry by text alone, and
 * that calls written in a template reach the right object. Small components registered at the top
 * record what was called on them, and one is left unregistered for the error paths. The first
 * tests ask the registry directly; the later ones load JSON templates whose onClick lists are
 * resolved at load and run with InvokeAll. Templates are written to the fixture's own folder, and
 * loading one name with new contents needs the resource cache cleared first.
 */
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/assets/AssetFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using ::testing::HasSubstr;

namespace {

// Each method leaves its mark in one field, so a test can tell which call arrived and with what
// value. Only plays adds up; the others keep the last value given.
struct MenuScreen : Behaviour {
    int plays = 0, level = 0;
    float volume = 0;
    bool sound = false;
    std::string said;
    void OnPlayButtonClick() { ++plays; }
    void SetLevel(int l) { level = l; }
    void SetVolume(float v) { volume = v; }
    void SetSound(bool on) { sound = on; }
    void Say(const std::string& s) { said = s; }
};
// Invoke finds a method by the string given here, not by its C++ name, so a method left out of
// this chain cannot be called from a template.
QUILLO_COMPONENT(MenuScreen)
    .Method("OnPlayButtonClick", &MenuScreen::OnPlayButtonClick)
    .Method("SetLevel", &MenuScreen::SetLevel)
    .Method("SetVolume", &MenuScreen::SetVolume)
    .Method("SetSound", &MenuScreen::SetSound)
    .Method("Say", &MenuScreen::Say);

// Stands in for the interface's button: a list of calls bound in the template.
struct ClickTarget : Behaviour {
    MethodCallList onClick;
    // The table is built once, on first use, and shared by all instances; it holds member
    // pointers, not values.
    static const FieldTable<ClickTarget>& Fields() {
        static const FieldTable<ClickTarget> t{{"onClick", &ClickTarget::onClick}};
        return t;
    }
};
QUILLO_COMPONENT(ClickTarget);

namespace game {
struct Qualified : Behaviour {};
}  // namespace game
QUILLO_COMPONENT(game::Qualified);

// Without a registration it has to supply its own type name, which TypeNameOf is expected to fall
// back on.
struct NotRegistered : Behaviour {
    const char* TypeName() const override { return "NotRegistered"; }
};

class Registry : public QuilloTest::AssetFixture {};

}  // namespace

TEST_F(Registry, TypesAreFoundByNameAndLiveComponentsKnowTheirName) {
    const ComponentType* t = ComponentRegistry::Find("MenuScreen");
    ASSERT_NE(t, nullptr);
    // Lookup by name and by C++ type must give the same object, not just equal ones.
    EXPECT_EQ(ComponentRegistry::Find(std::type_index(typeid(MenuScreen))), t);
    GameObject* go = world->CreateObject("Menu");
    Component* c = go->AddComponent(t->Create());
    EXPECT_NE(dynamic_cast<MenuScreen*>(c), nullptr);
    EXPECT_EQ(ComponentRegistry::TypeNameOf(c), "MenuScreen");
    EXPECT_EQ(ComponentRegistry::TypeNameOf(go->AddComponent<NotRegistered>()), "NotRegistered");
    EXPECT_NE(ComponentRegistry::Find("Qualified"), nullptr);  // namespaces are not part of the name
    EXPECT_EQ(ComponentRegistry::Find("Nothing"), nullptr);
}

TEST_F(Registry, MethodsAreInvokedByNameWithTheirArgumentKind) {
    // A null error means the call must succeed; otherwise the text must appear in the message.
    struct Case { const char* method; MethodArg arg; const char* error; };
    const Case cases[] = {
        {"OnPlayButtonClick", {}, nullptr},
        {"OnPlayButtonClick", 5, nullptr},  // an argument a method does not take is ignored
        {"SetLevel", 3, nullptr},
        {"SetVolume", 2, nullptr},  // int widens to float
        {"SetVolume", 0.5f, nullptr},
        {"SetSound", true, nullptr},
        {"Say", std::string("hi"), nullptr},
        {"SetLevel", 1.5f, "SetLevel takes an int"},
        {"SetLevel", {}, "SetLevel takes an int"},
        {"Say", 1, "Say takes a string"},
        {"Explode", {}, "MenuScreen on 'Menu' has no method Explode"},
    };
    GameObject* go = world->CreateObject("Menu");
    auto* menu = go->AddComponent<MenuScreen>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Status s = ComponentRegistry::Invoke(menu, c.method, c.arg);
        if (c.error) EXPECT_THAT(s.error, HasSubstr(c.error));
        else EXPECT_TRUE(s.ok()) << s.error;
    }
    // Both OnPlayButtonClick rows count, the one with the unused argument too.
    EXPECT_EQ(menu->plays, 2);
    // Still 3 after the two later SetLevel rows failed, so a refused argument never reaches the
    // method.
    EXPECT_EQ(menu->level, 3);
    EXPECT_FLOAT_EQ(menu->volume, 0.5f);
    EXPECT_TRUE(menu->sound);
    EXPECT_EQ(menu->said, "hi");
    EXPECT_THAT(ComponentRegistry::Invoke(go->AddComponent<NotRegistered>(), "X").error, HasSubstr("not a registered component type"));
}

TEST_F(Registry, CallsBoundInATemplateReachTheInstanceAndCanBeFoundByMethod) {
    // The target "/" is the template's root. The first call leaves the component out, so it is
    // found by its method, while the second names it.
    Write("UI/Menu.json", R"({"name": "Menu", "components": [{"type": "MenuScreen"}], "children": [
        {"name": "Play", "components": [{"type": "ClickTarget", "onClick": [
            {"target": "/", "method": "OnPlayButtonClick"},
            {"target": "/", "component": "MenuScreen", "method": "SetLevel", "argument": 12}]}]},
        {"name": "Quiet", "components": [{"type": "ClickTarget", "onClick": [{"target": "/", "method": "SetSound", "argument": false}]}]}]})");
    auto r = InstantiateResource("UI/Menu");
    ASSERT_TRUE(r.ok()) << r.error;
    GameObject* menu = r.value;
    ClickTarget* bound = nullptr;
    // Both children hold a ClickTarget, but Quiet binds only SetSound, so Play's is the only one
    // that can match.
    for (ClickTarget* b : menu->GetComponentsInChildren<ClickTarget>())
        if (Binds(b->onClick, "OnPlayButtonClick")) bound = b;
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->gameObject()->name(), "Play");
    InvokeAll(bound->onClick);
    EXPECT_EQ(menu->GetComponent<MenuScreen>()->plays, 1);
    EXPECT_EQ(menu->GetComponent<MenuScreen>()->level, 12);

    // A clone's calls go to the clone.
    GameObject* copy = Instantiate(menu);
    InvokeAll(copy->transform()->Find("Play")->gameObject()->GetComponent<ClickTarget>()->onClick);
    EXPECT_EQ(copy->GetComponent<MenuScreen>()->plays, 1);
    EXPECT_EQ(menu->GetComponent<MenuScreen>()->plays, 1);
}

TEST_F(Registry, ACallWhoseTargetIsGoneIsLoggedAndTheOthersStillRun) {
    GameObject* a = world->CreateObject("A");
    GameObject* b = world->CreateObject("B");
    auto* menu = b->AddComponent<MenuScreen>();
    // The dead target comes first, so the count on b proves that the list goes on after a failed
    // call.
    MethodCallList calls{{a, "", "OnPlayButtonClick", {}}, {b, "", "OnPlayButtonClick", {}}};
    world->DestroyImmediate(a);
    QuilloTest::LogCapture log;
    InvokeAll(calls);
    EXPECT_EQ(menu->plays, 1);
    EXPECT_TRUE(log.Contains("the target of OnPlayButtonClick is missing or destroyed"));
}

TEST_F(Registry, BoundMethodsAreCheckedWhenTheTemplateLoads) {
    struct Case { const char* calls; const char* expected; };
    const Case cases[] = {
        {R"([{"target": "/", "method": "OnPlayButonClick"}])", "onClick[0]: 'Menu' has no component with the method OnPlayButonClick"},
        {R"([{"target": "/", "component": "ClickTarget", "method": "SetLevel"}])", "'Menu' has no ClickTarget with the method SetLevel"},
        {R"([{"target": ".", "method": "SetLevel"}])", "'Menu/Button' has no component with the method SetLevel"},
        {R"([{"method": "SetLevel"}])", "a bound call needs a \"target\""},
        {R"([{"target": "/"}])", "a bound call needs a \"method\""},
        {R"([{"target": "/", "method": "SetLevel", "argument": [1]}])", "onClick[0].argument: expected null, a bool, a number or a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        // Each row rewrites the same file, and without this the load could be answered from the
        // cache.
        Resources::Clear();
        // The row's list is spliced in as onClick. The root has no name of its own, and the
        // messages call it 'Menu' after the resource.
        Write("Menu.json", std::string(R"({"components": [{"type": "MenuScreen"}], "children": [
            {"name": "Button", "components": [{"type": "ClickTarget", "onClick": )") + c.calls + "}]}]}");
        auto r = InstantiateResource("Menu");
        EXPECT_FALSE(r.ok());
        EXPECT_THAT(r.error, HasSubstr(c.expected));
    }
}
