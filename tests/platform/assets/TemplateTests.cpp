/*
 * Turns JSON templates into trees of game objects, clones live trees, and checks names, fields,
 * references, wake order and error text. Robot, Deck and Blade are registered components, so a
 * template can name them by type and set the members in their Fields() tables; Spokes is a
 * registered builder that adds children in code. A typical test writes a file, builds it with Make
 * and reaches inside the result with Child. Robot's Awake appends to the shared g_awake list,
 * which SetUp empties and some tests empty again after their own preparation.
 */
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/assets/AssetFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using ::testing::HasSubstr;

namespace {

std::vector<std::string> g_awake;

// Robot points at other things in three ways: a Ref to an object, a raw Transform pointer and a
// raw pointer to another component. The tests can thereby check how path text is resolved for each
// of these member types.
struct Robot : Behaviour {
    int hp = 1;
    Ref<GameObject> head;
    Transform* body = nullptr;
    Robot* buddy = nullptr;
    // What the robot could see when it woke.
    bool headAtAwake = false;
    // No count can be -1, so this value means Awake has not run.
    int childRobotsAtAwake = -1;
    void Awake() override {
        g_awake.push_back(gameObject()->name());
        headAtAwake = head.get() != nullptr;
        childRobotsAtAwake = static_cast<int>(gameObject()->GetComponentsInChildren<Robot>(true).size());
    }
    static const FieldTable<Robot>& Fields() {
        static const FieldTable<Robot> t{
            {"hp", &Robot::hp}, {"head", &Robot::head}, {"body", &Robot::body}, {"buddy", &Robot::buddy}};
        return t;
    }
};
QUILLO_COMPONENT(Robot);

struct Deck : Behaviour {
    std::vector<Ref<Robot>> robots;
    Ref<Transform> spot;
    static const FieldTable<Deck>& Fields() {
        static const FieldTable<Deck> t{{"robots", &Deck::robots}, {"spot", &Deck::spot}};
        return t;
    }
};
QUILLO_COMPONENT(Deck);

struct Blade : Behaviour {
    float speed = 1;
    Ref<GameObject> guard;
    static const FieldTable<Blade>& Fields() {
        static const FieldTable<Blade> t{{"speed", &Blade::speed}, {"guard", &Blade::guard}};
        return t;
    }
};
QUILLO_COMPONENT(Blade);

// Never registered: cloning must skip it.
struct Unlisted : Behaviour {
    const char* TypeName() const override { return "Unlisted"; }
};

Status BuildSpokes(GameObject* go, const Json& args) {
    const int n = args.value("count", 0);
    // Checked before the loop, so a refused count leaves no spokes behind. A missing count falls
    // back to 0 and succeeds with nothing added.
    if (n < 0) return Status::Fail("count must not be negative");
    for (int i = 0; i < n; ++i) go->world()->CreateObject("Spoke " + std::to_string(i), go->transform())->AddComponent<Blade>();
    return {};
}
QUILLO_TEMPLATE_BUILDER("Spokes", &BuildSpokes);

class Templates : public QuilloTest::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        g_awake.clear();
    }
    // A failure is recorded but does not stop the test, and the result may then be null, so a
    // caller about to use the object has to assert on it first.
    GameObject* Make(const std::string& path, Transform* parent = nullptr) {
        auto r = InstantiateResource(path, parent);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.value;
    }
    // The path starts below g, so g's own name is not part of it, as in "Body/Head" under Enemy.
    // The result is null when nothing matches; g itself must not be null.
    static GameObject* Child(GameObject* g, const std::string& path) {
        Transform* t = g->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
};

}  // namespace

TEST_F(Templates, BuildsObjectsWithTheirPropertiesAndFields) {
    Write("Prefabs/Enemy.json", R"({
        "tag": "Enemy", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [{"type": "Robot", "hp": 3, "enabled": false}],
        "children": [{"name": "Body", "active": false, "children": [{"name": "Head"}]}]
    })");
    GameObject* go = Make("Prefabs/Enemy");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Enemy");  // named after its file
    EXPECT_EQ(go->tag(), "Enemy");
    EXPECT_EQ(go->layer(), 8);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    Robot* r = go->GetComponent<Robot>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->hp, 3);
    EXPECT_FALSE(r->enabled());
    EXPECT_EQ(ComponentRegistry::TypeNameOf(r), "Robot");
    GameObject* body = Child(go, "Body");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_NE(Child(go, "Body/Head"), nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(Templates, ReferenceFormsNameTheRightObject) {
    // The ref is raw JSON text with its own quotes, so that null can be tried as well as strings.
    struct Case { const char* ref; const char* expected; };
    // Plain paths start at the template's root, while the dotted forms start at Holder, the object
    // that carries the Robot. So "./Arm" is Root/Holder/Arm, "../Body" goes up to Root and down to
    // Body, "/" is the root itself and "#head" finds an object by its id.
    const Case cases[] = {
        {"\"Body/Head\"", "Root/Body/Head"}, {"\"#head\"", "Root/Body/Head"}, {"\"./Arm\"", "Root/Holder/Arm"},
        {"\"../Body\"", "Root/Body"},         {"\"/\"", "Root"},               {"\".\"", "Root/Holder"},
        {"\"\"", ""},                         {"null", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        // Each case rewrites Refs.json under the same path; without this the template cached by
        // the case before would be built again.
        Resources::Clear();
        Write("Refs.json", std::string(R"({"name": "Root", "children": [
            {"name": "Body", "children": [{"name": "Head", "id": "head"}]},
            {"name": "Holder", "components": [{"type": "Robot", "head": )") + c.ref + R"(}],
             "children": [{"name": "Arm"}]}]})");
        GameObject* go = Make("Refs");
        ASSERT_NE(go, nullptr);
        Robot* r = Child(go, "Holder")->GetComponent<Robot>();
        EXPECT_EQ(r->head ? r->head->Path() : "", c.expected);
    }
}

TEST_F(Templates, ReferencesPointIntoTheirOwnInstance) {
    // The member's type decides what a path yields: "B" becomes B's Robot in buddy, "./Head"
    // becomes a game object in head, and "/" becomes the root's Transform in body. A's "B" is
    // looked up from the root, not from A, because it has no leading dot.
    Write("Platform.json", R"({"components": [{"type": "Deck", "robots": ["A", "B"], "spot": "B/Spot"}],
        "children": [
            {"name": "A", "components": [{"type": "Robot", "head": "./Head", "buddy": "B", "body": "/"}],
             "children": [{"name": "Head"}]},
            {"name": "B", "components": [{"type": "Robot"}], "children": [{"name": "Spot"}]}]})");
    GameObject* first = Make("Platform");
    GameObject* second = Make("Platform");
    ASSERT_TRUE(first && second);
    // Each instance is compared with its own children, so a reference resolved once and shared by
    // both instances would fail for at least one of them.
    for (GameObject* inst : {first, second}) {
        Deck* deck = inst->GetComponent<Deck>();
        ASSERT_EQ(deck->robots.size(), 2u);
        EXPECT_EQ(deck->robots[0].get(), Child(inst, "A")->GetComponent<Robot>());
        EXPECT_EQ(deck->robots[1].get(), Child(inst, "B")->GetComponent<Robot>());
        EXPECT_EQ(deck->spot.get(), Child(inst, "B/Spot")->transform());
        Robot* a = Child(inst, "A")->GetComponent<Robot>();
        EXPECT_EQ(a->head.get(), Child(inst, "A/Head"));
        EXPECT_EQ(a->buddy, Child(inst, "B")->GetComponent<Robot>());
        EXPECT_EQ(a->body, inst->transform());
    }
    EXPECT_NE(first->GetComponent<Deck>()->robots[0].get(), second->GetComponent<Deck>()->robots[0].get());
}

TEST_F(Templates, AwakeRunsOnceTheWholeTreeAndItsReferencesExist) {
    // Squad's Robot points to Last/Head, the last object in the file. Were Awake run as each
    // component is added, head would still be null and the count would miss First and Last.
    Write("Squad.json", R"({"name": "Squad", "components": [{"type": "Robot", "head": "Last/Head"}],
        "children": [{"name": "First", "components": [{"type": "Robot"}]},
                     {"name": "Last", "components": [{"type": "Robot"}], "children": [{"name": "Head"}]}]})");
    GameObject* go = Make("Squad");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(g_awake, (std::vector<std::string>{"Squad", "First", "Last"}));
    Robot* squad = go->GetComponent<Robot>();
    EXPECT_TRUE(squad->headAtAwake);
    EXPECT_EQ(squad->childRobotsAtAwake, 3);
}

TEST_F(Templates, NothingWakesUnderAnInactiveParentOrAnInactiveRoot) {
    Write("One.json", R"({"components": [{"type": "Robot"}], "children": [{"name": "Kid", "components": [{"type": "Robot"}]}]})");
    Write("Off.json", R"({"active": false, "components": [{"type": "Robot"}]})");
    // The false creates the holder inactive, so what is built beneath it is inactive in the
    // hierarchy although its own flag stays on.
    GameObject* holder = world->CreateObject("Holder", nullptr, false);
    GameObject* go = Make("One", holder->transform());
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(go->activeInHierarchy());
    Frames(2);
    EXPECT_TRUE(g_awake.empty());
    holder->SetActive(true);
    EXPECT_EQ(g_awake, (std::vector<std::string>{"One", "Kid"}));

    g_awake.clear();
    GameObject* off = Make("Off");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(g_awake.empty());
}

TEST_F(Templates, PositionAndRotationPlaceTheRootInTheWorld) {
    Write("Dot.json", R"({"position": [5, 5, 5]})");
    GameObject* parent = world->CreateObject("Parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    auto t = Resources::Load<Template>("Dot");
    ASSERT_TRUE(t.ok()) << t.error;
    // Position and rotation are world values, whatever the parent, and they replace the template's
    // own (5, 5, 5). With the parent at (10, 0, 0), the root's local position has to come out as
    // (-9, 2, 3) for the world position to be (1, 2, 3).
    GameObject* go = Instantiate(*t.value, Vector3(1, 2, 3), EulerDegrees(Vector3(0, 90, 0)), parent->transform());
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    const Vector3 p = go->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 90, 1e-3);
}

TEST_F(Templates, NestedTemplatesTakeOverridesAndStayUnchangedThemselves) {
    Write("Prefabs/Saw.json", R"({"components": [{"type": "Blade", "speed": 1, "guard": "Guard"}],
        "children": [{"name": "Disc", "components": [{"type": "Robot", "hp": 1}]}, {"name": "Guard"}]})");
    // The first copy lists two components: Saw's root has a Blade, so its speed is changed in
    // place and its guard stays, but it has no Robot, so one is added. Keys under "overrides" are
    // paths inside Saw. There, "children" adds objects below the target, and the "id" in the
    // second copy gives Disc a name that the outer Deck can refer to.
    Write("Location.json", R"({"name": "Location", "components": [{"type": "Deck", "robots": ["Saw 1/Disc", "#disc2"]}],
        "children": [
            {"template": "Prefabs/Saw", "name": "Saw 1", "position": [2, 0, 0],
             "components": [{"type": "Blade", "speed": 4}, {"type": "Robot", "hp": 9}],
             "overrides": {"Disc": {"active": false, "components": [{"type": "Robot", "hp": 5}]},
                           "Guard": {"children": [{"name": "Bolt"}]}}},
            {"template": "Prefabs/Saw", "overrides": {"Disc": {"id": "disc2"}}}]})");
    GameObject* loc = Make("Location");
    ASSERT_NE(loc, nullptr);
    ASSERT_EQ(loc->transform()->childCount(), 2);
    GameObject* saw1 = loc->transform()->GetChild(0)->gameObject();
    GameObject* saw2 = loc->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(saw1->name(), "Saw 1");
    EXPECT_EQ(saw2->name(), "Saw");
    EXPECT_EQ(saw1->transform()->localPosition(), Vector3(2, 0, 0));
    // Field override on the nested root, and a component added to it.
    EXPECT_FLOAT_EQ(saw1->GetComponent<Blade>()->speed, 4);
    // A count of 1 shows that the override was merged into Saw's Blade and not added as a second
    // one.
    EXPECT_EQ(saw1->GetComponents<Blade>().size(), 1u);
    EXPECT_EQ(saw1->GetComponent<Robot>()->hp, 9);
    EXPECT_FLOAT_EQ(saw2->GetComponent<Blade>()->speed, 1);
    EXPECT_EQ(saw2->GetComponent<Robot>(), nullptr);
    // Child overrides reach only the copy they were written for.
    EXPECT_FALSE(Child(saw1, "Disc")->activeSelf());
    EXPECT_EQ(Child(saw1, "Disc")->GetComponent<Robot>()->hp, 5);
    EXPECT_TRUE(Child(saw2, "Disc")->activeSelf());
    EXPECT_EQ(Child(saw2, "Disc")->GetComponent<Robot>()->hp, 1);
    EXPECT_NE(Child(saw1, "Guard/Bolt"), nullptr);
    EXPECT_EQ(Child(saw2, "Guard/Bolt"), nullptr);
    // The nested template's own references stay inside each copy.
    EXPECT_EQ(saw1->GetComponent<Blade>()->guard.get(), Child(saw1, "Guard"));
    EXPECT_EQ(saw2->GetComponent<Blade>()->guard.get(), Child(saw2, "Guard"));
    // The outer file can name objects inside the copies, by path or by an id it gave them.
    Deck* deck = loc->GetComponent<Deck>();
    ASSERT_EQ(deck->robots.size(), 2u);
    EXPECT_EQ(deck->robots[0].get(), Child(saw1, "Disc")->GetComponent<Robot>());
    EXPECT_EQ(deck->robots[1].get(), Child(saw2, "Disc")->GetComponent<Robot>());

    // Built after Location from the same asset path: overrides written into the shared template
    // instead of a copy would show here as speed 4 or an inactive Disc.
    GameObject* plain = Make("Prefabs/Saw");
    EXPECT_FLOAT_EQ(plain->GetComponent<Blade>()->speed, 1);
    EXPECT_TRUE(Child(plain, "Disc")->activeSelf());
}

TEST_F(Templates, ACycleOfNestedTemplatesIsReportedNotFollowed) {
    Write("Loop/A.json", R"({"children": [{"template": "Loop/B"}]})");
    Write("Loop/B.json", R"({"children": [{"children": [{"template": "Loop/A"}]}]})");
    Write("Loop/Self.json", R"({"template": "Loop/Self"})");
    auto a = InstantiateResource("Loop/A");
    EXPECT_FALSE(a.ok());
    EXPECT_EQ(a.value, nullptr);
    EXPECT_THAT(a.error, HasSubstr("reference cycle: \"Loop/A\" -> \"Loop/B\" -> \"Loop/A\""));
    auto self = InstantiateResource("Loop/Self");
    EXPECT_THAT(self.error, HasSubstr("reference cycle: \"Loop/Self\" -> \"Loop/Self\""));
    EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST_F(Templates, MalformedTemplatesAreErrorsNamingFileObjectAndField) {
    Write("Prefabs/Good.json", R"({"children": [{"name": "Part"}]})");
    struct Case { const char* json; const char* expected; };
    // The expected texts are fragments. Object paths in them start at the root, named Bad after
    // the file, and a child without a name appears as GameObject, so a bare 1 in "children" is
    // reported at 'Bad/GameObject'. A refused key inside an override is reported at the object it
    // targets, 'Bad/Part'.
    const Case cases[] = {
        {R"({"components": [{"type": "Robot", "hp": "many"}]})", "Bad.json: object 'Bad' Robot.hp: expected an integer"},
        {R"({"components": [{"type": "Robot", "hpp": 1}]})", "Bad.json: object 'Bad' Robot.hpp: unknown field"},
        {R"({"components": [{"type": "Robo"}]})", "Bad.json: object 'Bad' components[0]: unknown component type \"Robo\""},
        {R"({"components": [{"hp": 1}]})", "components[0]: a component needs a \"type\" name"},
        {R"({"components": [{"type": "Transform"}]})", "the Transform is set by the object's position"},
        {R"({"children": [{"name": "A", "components": [{"type": "Robot", "head": "Nope"}]}]})",
         "Bad.json: object 'Bad/A' Robot.head: no object \"Nope\" in the template"},
        {R"({"components": [{"type": "Robot", "head": 5}]})", "Robot.head: expected an object path"},
        {R"({"colour": "red"})", "Bad.json: object 'Bad' colour: unknown key"},
        {R"({"position": [1, 2]})", "Bad.json: object 'Bad' position: expected a list of 3 numbers"},
        {R"({"children": {"name": "A"}})", "object 'Bad' children: expected a list of objects"},
        {R"({"children": [{"template": "Prefabs/Missing"}]})", "template: cannot load \"Prefabs/Missing\": Resources: no asset"},
        {R"({"template": "Prefabs/Good", "overrides": {"Nope": {"active": false}}})", "no object \"Nope\" in the nested template"},
        {R"({"template": "Prefabs/Good", "overrides": {"Part": {"template": "Prefabs/Good"}}})", "object 'Bad/Part' template: cannot be overridden"},
        {R"({"overrides": {"Part": {}}})", "overrides need a \"template\""},
        {R"({"builder": "NoSuchBuilder"})", "builder: unknown builder \"NoSuchBuilder\""},
        {R"({"children": [{"id": "x"}, {"id": "x"}]})", "the id \"x\" is used twice"},
        {R"({"children": [1]})", "object 'Bad/GameObject' : expected an object"},
        {"{\"name\": }", "Bad.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Resources::Clear();
        Write("Bad.json", c.json);
        auto r = InstantiateResource("Bad");
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.value, nullptr);
        EXPECT_THAT(r.error, HasSubstr(c.expected));
    }
    EXPECT_EQ(world->ObjectCount(), 0u);  // nothing half-built
}

namespace {
// {"children": [{"children": [ ... ]}]} with `levels` objects below the root.
std::string Nested(int levels, const std::string& innermost = "{}") {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"children": [)";
    text += innermost;
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}
}  // namespace

// Depth comes from the file, from nested templates and from field values; each is refused
// with the file named before anything walks it, and nothing is built.
TEST_F(Templates, DeepNestingIsRefusedWithTheFileNamed) {
    // Forty levels are within the limit on their own. Placed under 30 more in the third case they
    // make 70, which exceeds 64, so depth has to be added up across files.
    Write("Deep/Forty.json", Nested(40));
    struct Case { std::string json; const char* expected; };
    // Two limits are in play. Each object level costs two levels of JSON, a brace and a bracket,
    // so 10000 object levels exceed the 256 allowed for the text, whereas kMaxDepth + 1 stays
    // under that and reaches the limit on objects. The builder case hits the text limit through
    // its args, without any child objects.
    const Case cases[] = {
        {Nested(10000), "Deep/Bad.json: nested deeper than 256 levels"},
        {Nested(Template::kMaxDepth + 1), "Deep/Bad.json: object 'Bad/GameObject/"},
        {Nested(30, R"({"template": "Deep/Forty"})"), "Deep/Bad.json: object 'Bad/"},
        {R"({"builder": "Spokes", "args": )" + std::string(20000, '[') + std::string(20000, ']') + "}",
         "Deep/Bad.json: nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 80));
        Resources::Clear();
        Write("Deep/Bad.json", c.json);
        auto r = InstantiateResource("Deep/Bad");
        EXPECT_FALSE(r.ok());
        EXPECT_THAT(r.error, HasSubstr(c.expected));
        // Length tells the two limits apart: the object-depth cases are about 1000 and 500
        // characters long, the text-depth cases over 40000.
        if (c.json.size() < 20000) {
            EXPECT_THAT(r.error, HasSubstr("nested deeper than 64 levels"));
        }
    }
    EXPECT_EQ(world->ObjectCount(), 0u);
    // The deepest tree allowed still builds.
    Resources::Clear();
    Write("Deep/Edge.json", Nested(Template::kMaxDepth));
    GameObject* edge = Make("Deep/Edge");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(world->ObjectCount(), static_cast<std::size_t>(Template::kMaxDepth + 1));
}

TEST_F(Templates, AReferenceToAnObjectWithoutTheComponentIsLoggedAndLeftNull) {
    // Empty exists, so the path resolves; what it lacks is a Robot. A path that names no object is
    // an error and builds nothing, but this miss is only logged and the tree is still built.
    Write("Deck.json", R"({"components": [{"type": "Deck", "robots": ["Empty"]}], "children": [{"name": "Empty"}]})");
    QuilloTest::LogCapture log;
    GameObject* go = Make("Deck");
    ASSERT_NE(go, nullptr);
    // The failed reference keeps its slot as a null entry, so code that walks the list has to test
    // the entries.
    ASSERT_EQ(go->GetComponent<Deck>()->robots.size(), 1u);
    EXPECT_FALSE(go->GetComponent<Deck>()->robots[0]);
    EXPECT_TRUE(log.Contains("Deck.json: 'Deck' Deck.robots: 'Deck/Empty' has no component of the referenced type"));
}

TEST_F(Templates, BuildersAddProceduralPartsBeforeAnythingWakes) {
    // A builder that fails does not undo the template: Hub gets its three spokes, Make still
    // succeeds, and Broken's failure is found in the log.
    Write("Wheel.json", R"({"components": [{"type": "Robot"}],
        "children": [{"name": "Hub", "builder": "Spokes", "args": {"count": 3}},
                     {"name": "Broken", "builder": "Spokes", "args": {"count": -1}}]})");
    QuilloTest::LogCapture log;
    GameObject* go = Make("Wheel");
    ASSERT_NE(go, nullptr);
    GameObject* hub = Child(go, "Hub");
    ASSERT_EQ(hub->transform()->childCount(), 3);
    EXPECT_EQ(hub->transform()->GetChild(2)->gameObject()->name(), "Spoke 2");
    EXPECT_NE(hub->GetComponentInChildren<Blade>(), nullptr);
    EXPECT_TRUE(log.Contains("Wheel.json: builder Spokes on 'Wheel/Broken' failed: count must not be negative"));
}

// ---- cloning live trees ----------------------------------------------------------------------

TEST_F(Templates, CloningALiveTreeCopiesFieldsAndRemapsInnerReferences) {
    GameObject* outsider = world->CreateObject("Outsider");
    outsider->AddComponent<Robot>();
    GameObject* orig = world->CreateObject("Enemy");
    orig->SetTag("Enemy");
    orig->SetLayer(3);
    GameObject* head = world->CreateObject("Head", orig->transform());
    GameObject* hidden = world->CreateObject("Hidden", orig->transform(), false);
    head->transform()->SetLocalPosition(Vector3(0, 2, 0));
    Robot* r = orig->AddComponent<Robot>();
    r->hp = 7;
    r->head = head;
    r->body = head->transform();
    r->buddy = outsider->GetComponent<Robot>();
    Deck* deck = hidden->AddComponent<Deck>();
    // One robot is inside the tree and one outside: the clone must swap the first for its own and
    // keep the second.
    deck->robots = {r, outsider->GetComponent<Robot>()};
    deck->SetEnabled(false);
    // Preparing the originals may already have woken robots; emptied here, the list holds just
    // what the cloning wakes.
    g_awake.clear();

    GameObject* clone = Instantiate(orig);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Enemy");
    EXPECT_EQ(clone->tag(), "Enemy");
    EXPECT_EQ(clone->layer(), 3);
    EXPECT_EQ(g_awake, (std::vector<std::string>{"Enemy"}));
    Robot* cr = clone->GetComponent<Robot>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->hp, 7);
    GameObject* cHead = Child(clone, "Head");
    EXPECT_EQ(cr->head.get(), cHead);
    EXPECT_EQ(cr->body, cHead->transform());
    EXPECT_EQ(cHead->transform()->localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(cr->buddy, outsider->GetComponent<Robot>());  // outside the tree: kept
    // The original holds false, because its head was assigned after AddComponent. True can
    // therefore come only from the clone's own Awake, run once its head was filled in.
    EXPECT_TRUE(cr->headAtAwake);
    GameObject* cHidden = Child(clone, "Hidden");
    EXPECT_FALSE(cHidden->activeSelf());
    Deck* cd = cHidden->GetComponent<Deck>();
    ASSERT_NE(cd, nullptr);
    EXPECT_FALSE(cd->enabled());
    ASSERT_EQ(cd->robots.size(), 2u);
    EXPECT_EQ(cd->robots[0].get(), cr);
    EXPECT_EQ(cd->robots[1].get(), outsider->GetComponent<Robot>());
    // The original is untouched.
    EXPECT_EQ(r->head.get(), head);
}

TEST_F(Templates, CloningAnInactiveOriginalGivesAnInactiveCloneThatHasNotWoken) {
    GameObject* parent = world->CreateObject("Pool");
    GameObject* orig = world->CreateObject("Bullet");
    Robot* r = orig->AddComponent<Robot>();
    orig->SetActive(false);
    g_awake.clear();
    // Passing a component clones the object that holds it and returns the clone's matching
    // component. The parent is active, so the clone's own inactive flag, taken over from Bullet,
    // is what keeps it from waking.
    Robot* clone = Instantiate(r, parent->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, r);
    EXPECT_EQ(clone->transform()->parent(), parent->transform());
    EXPECT_FALSE(clone->gameObject()->activeSelf());
    EXPECT_TRUE(g_awake.empty());
    // The wake was postponed, not lost: activating the clone runs its Awake at once, with no frame
    // in between.
    clone->gameObject()->SetActive(true);
    EXPECT_EQ(g_awake, (std::vector<std::string>{"Bullet"}));
}

TEST_F(Templates, UnregisteredComponentsAreSkippedAndReportedOnce) {
    GameObject* orig = world->CreateObject("Thing");
    orig->AddComponent<Unlisted>();
    orig->AddComponent<Robot>();
    QuilloTest::LogCapture log;
    GameObject* a = Instantiate(orig);
    GameObject* b = Instantiate(orig);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetComponent<Unlisted>(), nullptr);
    EXPECT_NE(a->GetComponent<Robot>(), nullptr);
    int reports = 0;
    // Each matching line adds 1. Two clones were made, so a total of 1 shows that the report is
    // not repeated for the same type.
    for (const auto& l : log.lines()) reports += l.text.find("Unlisted on 'Thing' is not a registered type") != std::string::npos;
    EXPECT_EQ(reports, 1);
}
