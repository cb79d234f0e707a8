/*
 * Checks how JSON becomes typed C++ data through field tables and how it is written back. Each
 * sample type lists its members in a static Fields() table; a load parses the file, matches its
 * keys to that table and converts each value, gathering errors under a path such as
 * rewards[1].amount. Most tests write a file into the fixture's folder, load it and compare either
 * the values or the error text. References between assets go through the same loader, so they
 * share its cache and nest its messages. The last test drives the reader's location scopes by
 * hand.
 */
#include "platform/assets/Fields.h"
#include "platform/assets/FieldReaders.h"
#include "platform/assets/Resources.h"
#include "platform/assets/AssetFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using ::testing::HasSubstr;

namespace {

enum class Kind { Port, City, Airport };
// The names are what JSON uses for Kind, and their order here is the order in which the error
// message lists them. Plain has no names, so the sample gives it as a number.
QUILLO_ENUM_NAMES(Kind, {Kind::Port, "Port"}, {Kind::City, "City"}, {Kind::Airport, "Airport"})
enum class Plain { Zero, One };

struct Reward {
    int amount = 0;
    std::string skin;
    // Needed by the comparisons of whole rewards and of vectors of them.
    bool operator==(const Reward&) const = default;
    // A function-local static: built on the first call and shared afterwards. The strings are the
    // JSON keys, and a key not in the table is an error.
    static const FieldTable<Reward>& Fields() {
        static const FieldTable<Reward> t{{"amount", &Reward::amount}, {"skin", &Reward::skin}};
        return t;
    }
};

// Holds one member for each kind of converter. The initial values matter, because a key absent
// from the file leaves them as they are.
struct Sample {
    bool flag = false;
    int count = 0;
    // Narrower than int so that the range check can be seen: 255 fits, 300 is out of range and -1
    // is refused as negative.
    unsigned char small = 0;
    float speed = 0;
    double precise = 0;
    std::string title = "default";
    Kind kind = Kind::Port;
    Plain plain = Plain::Zero;
    Vector2 v2{0, 0};
    Vector3 v3{0, 0, 0};
    // Starts as no rotation. In JSON it is three angles in degrees, not four components.
    Quaternion rot{1, 0, 0, 0};
    Color tint;
    std::vector<int> list;
    // std::vector<bool> packs its items and hands out proxies instead of bool references, so it
    // cannot be read like the other lists and gets its own sample.
    std::vector<bool> bits;
    std::vector<Reward> rewards;
    Reward main;
    static const FieldTable<Sample>& Fields() {
        static const FieldTable<Sample> t{
            {"flag", &Sample::flag},       {"count", &Sample::count},   {"small", &Sample::small},
            {"speed", &Sample::speed},     {"precise", &Sample::precise}, {"title", &Sample::title},
            {"kind", &Sample::kind},       {"plain", &Sample::plain},   {"v2", &Sample::v2},
            {"v3", &Sample::v3},           {"rot", &Sample::rot},       {"tint", &Sample::tint},
            {"list", &Sample::list},       {"bits", &Sample::bits},     {"rewards", &Sample::rewards},
            {"main", &Sample::main},
        };
        return t;
    }
};

// A derived settings type lists its base's fields first.
struct BaseSettings {
    int version = 1;
    static const FieldTable<BaseSettings>& Fields() {
        static const FieldTable<BaseSettings> t{{"version", &BaseSettings::version}};
        return t;
    }
};
// The base's member pointers also apply to a derived object, so its table can be reused as it
// stands and the fields are not listed twice.
struct GameSettings : BaseSettings {
    float volume = 1;
    static const FieldTable<GameSettings>& Fields() {
        static const FieldTable<GameSettings> t{BaseSettings::Fields(), {{"volume", &GameSettings::volume}}};
        return t;
    }
};

// In JSON a reference is the resource path without its extension, or null for none.
struct Holder {
    AssetRef<Reward> reward;
    std::vector<AssetRef<Reward>> more;
    static const FieldTable<Holder>& Fields() {
        static const FieldTable<Holder> t{{"reward", &Holder::reward}, {"more", &Holder::more}};
        return t;
    }
};

// Refers to a live object in the scene, which a plain data file has no tree to look up in.
struct PointsAtObject {
    Ref<GameObject> target;
    static const FieldTable<PointsAtObject>& Fields() {
        static const FieldTable<PointsAtObject> t{{"target", &PointsAtObject::target}};
        return t;
    }
};

class Fields : public QuilloTest::AssetFixture {};

}  // namespace

TEST_F(Fields, EveryConverterReadsAndWritesBackTheSameValue) {
    Write("Data/Sample.json", R"({
        "flag": true, "count": -7, "small": 255, "speed": 2.5, "precise": 0.125, "title": "Hello",
        "kind": "Airport", "plain": 1, "v2": [1, 2], "v3": [1, 2, 3], "rot": [0, 90, 0],
        "tint": "#ff800080", "list": [3, 1, 2], "bits": [true, false, true],
        "rewards": [{"amount": 5, "skin": "Gold"}, {"amount": 6}], "main": {"skin": "Red"}
    })");
    auto r = Resources::Load<Sample>("Data/Sample");
    ASSERT_TRUE(r.ok()) << r.error;
    const Sample& s = *r.value;
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.count, -7);
    EXPECT_EQ(s.small, 255);
    EXPECT_FLOAT_EQ(s.speed, 2.5f);
    EXPECT_DOUBLE_EQ(s.precise, 0.125);
    EXPECT_EQ(s.title, "Hello");
    EXPECT_EQ(s.kind, Kind::Airport);
    EXPECT_EQ(s.plain, Plain::One);
    EXPECT_EQ(s.v2, Vector2(1, 2));
    EXPECT_EQ(s.v3, Vector3(1, 2, 3));
    const Vector3 turned = s.rot * Vector3(0, 0, 1);  // 90 degrees about y: forward becomes +x
    EXPECT_NEAR(turned.x, 1, 1e-5);
    EXPECT_NEAR(turned.z, 0, 1e-5);
    EXPECT_FLOAT_EQ(s.tint.r, 1);
    // "#ff800080" is read as red, green, blue, alpha, and 0x80 is 128, so green and alpha come to
    // 128/255, about 0.502.
    EXPECT_NEAR(s.tint.g, 128 / 255.f, 1e-6);
    EXPECT_FLOAT_EQ(s.tint.b, 0);
    EXPECT_NEAR(s.tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(s.list, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(s.bits, (std::vector<bool>{true, false, true}));
    // The second item gives no skin and keeps the empty default, so each item starts from a fresh
    // Reward and takes nothing over from the one before.
    EXPECT_EQ(s.rewards, (std::vector<Reward>{{5, "Gold"}, {6, ""}}));
    EXPECT_EQ(s.main, (Reward{0, "Red"}));

    const Json written = WriteFields(s);
    EXPECT_EQ(written["kind"], "Airport");
    // Sample has no equality operator, so the round trip is compared as JSON: write, read into a
    // new object, write again.
    Sample again;
    FieldReader reader("written");
    ReadFields(again, written, reader);
    ASSERT_FALSE(reader.failed()) << reader.ErrorText();
    EXPECT_EQ(WriteFields(again), written);
}

TEST_F(Fields, MissingFieldsKeepDefaultsAndColoursTakeArrays) {
    Write("Data/Partial.json", R"({"count": 5, "tint": [0.5, 0.25, 0]})");
    auto r = Resources::Load<Sample>("Data/Partial");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value->count, 5);
    EXPECT_EQ(r.value->title, "default");
    // Three numbers leave alpha at 1. The values 0.5 and 0.25 are exact in binary, so plain
    // equality works.
    EXPECT_EQ(r.value->tint, Color(0.5f, 0.25f, 0, 1));
}

TEST_F(Fields, DerivedTablesIncludeTheirBaseFields) {
    Write("Settings.json", R"({"version": 3, "volume": 0.5})");
    auto r = Resources::Load<GameSettings>("Settings");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value->version, 3);
    EXPECT_FLOAT_EQ(r.value->volume, 0.5f);
}

TEST_F(Fields, BadValuesAreErrorsNamingTheFileAndTheField) {
    // The expected text is a part of the message that begins with the file name, so each row
    // checks the location as well as the reason.
    struct Case { const char* json; const char* expected; };
    const Case cases[] = {
        {R"({"count": "3"})", "Data/Bad.json: count: expected an integer, got a string \"3\""},
        {R"({"count": 2.5})", "Data/Bad.json: count: expected an integer, got a number"},
        {R"({"small": 300})", "Data/Bad.json: small: integer out of range"},
        {R"({"small": -1})", "Data/Bad.json: small: expected a non-negative integer"},
        {R"({"flag": 1})", "Data/Bad.json: flag: expected true or false"},
        {R"({"kind": "Harbour"})", "Data/Bad.json: kind: unknown value \"Harbour\" (expected one of: Port, City, Airport)"},
        {R"({"kind": 7})", "Data/Bad.json: kind: no value numbered 7"},
        {R"({"v3": [1, 2]})", "Data/Bad.json: v3: expected a list of 3 numbers"},
        {R"({"v3": [1, "y", 3]})", "Data/Bad.json: v3[1]: expected a number"},
        {R"({"tint": "#12345"})", "Data/Bad.json: tint: expected a colour"},
        {R"({"rewards": [{"amount": 1}, {"amount": "x"}]})", "Data/Bad.json: rewards[1].amount: expected an integer"},
        {R"({"main": {"skinn": "a"}})", "Data/Bad.json: main.skinn: unknown field"},
        {R"({"unknown": 1})", "Data/Bad.json: unknown: unknown field"},
        {R"({"list": 4})", "Data/Bad.json: list: expected a list"},
        {R"([1, 2])", "Data/Bad.json: expected an object"},
        {"{\"count\": 1,\n}", "Data/Bad.json: not valid JSON (parse error at line 2"},
        {"", "Data/Bad.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The rows share one file name, so the cache must forget the last one before the next is
        // loaded.
        Resources::Clear();
        Write("Data/Bad.json", c.json);
        auto r = Resources::Load<Sample>("Data/Bad");
        EXPECT_FALSE(r.ok());
        // A failed load hands out no half-filled object, even where the other fields were good.
        EXPECT_EQ(r.value, nullptr);
        EXPECT_THAT(r.error, HasSubstr(c.expected));
    }
}

// Reading goes on past a bad field, and all the messages end up in the one error string.
TEST_F(Fields, EveryBadFieldIsReportedNotJustTheFirst) {
    Write("Data/Bad.json", R"({"count": "x", "speed": "y", "nope": 0})");
    auto r = Resources::Load<Sample>("Data/Bad");
    ASSERT_FALSE(r.ok());
    EXPECT_THAT(r.error, HasSubstr("count: expected an integer"));
    EXPECT_THAT(r.error, HasSubstr("speed: expected a number"));
    EXPECT_THAT(r.error, HasSubstr("nope: unknown field"));
}

TEST_F(Fields, AssetReferencesLoadThroughTheCache) {
    Write("Rewards/Gold.json", R"({"amount": 100})");
    Write("Rewards/Silver.json", R"({"amount": 50})");
    Write("Holder.json", R"({"reward": "Rewards/Gold", "more": ["Rewards/Silver", null]})");
    auto h = Resources::Load<Holder>("Holder");
    ASSERT_TRUE(h.ok()) << h.error;
    // Compares addresses: loading the same path again must give the very object the reference
    // holds, not an equal copy.
    EXPECT_EQ(h.value->reward.get(), Resources::Load<Reward>("Rewards/Gold").value);
    EXPECT_EQ(h.value->reward->amount, 100);
    ASSERT_EQ(h.value->more.size(), 2u);
    EXPECT_EQ(h.value->more[0]->amount, 50);
    // The null item keeps its place in the list as an empty reference; it is neither dropped nor
    // an error.
    EXPECT_FALSE(h.value->more[1]);
    // Writing gives back the path and not the contents of the asset.
    EXPECT_EQ(WriteFields(*h.value)["reward"], "Rewards/Gold");
}

TEST_F(Fields, ABrokenAssetReferenceNamesBothFiles) {
    Write("Rewards/Broken.json", R"({"amount": "lots"})");
    // One target exists but has a bad field and the other does not exist, so the inner message
    // differs while the outer one names the holder's field both times.
    Write("Holder.json", R"({"reward": "Rewards/Broken", "more": ["Rewards/Missing"]})");
    auto h = Resources::Load<Holder>("Holder");
    ASSERT_FALSE(h.ok());
    EXPECT_THAT(h.error, HasSubstr("Holder.json: reward: cannot load \"Rewards/Broken\": Rewards/Broken.json: amount: expected an integer"));
    EXPECT_THAT(h.error, HasSubstr("Holder.json: more[0]: cannot load \"Rewards/Missing\": Resources: no asset"));
}

TEST_F(Fields, DataAssetsCannotPointAtSceneObjects) {
    Write("Pointer.json", R"({"target": "Some/Object"})");
    auto r = Resources::Load<PointsAtObject>("Pointer");
    ASSERT_FALSE(r.ok());
    EXPECT_THAT(r.error, HasSubstr("Pointer.json: target: object references are only allowed inside templates"));
    // Null asks for no lookup, so the same field type loads without trouble.
    Write("Empty.json", R"({"target": null})");
    EXPECT_TRUE(Resources::Load<PointsAtObject>("Empty").ok());
}

// A deferred segment is written when an error is reported, in its place among the others,
// and ends a phrase: a field named right after it takes no dot.
TEST(FieldReaderLocation, DeferredSegmentsAreWrittenWhereTheyStandWhenAnErrorIsReported) {
    // Only the address of name is stored below, so it has to outlive the scopes that use it.
    std::string name = "Early";
    // A function, a pointer and an integer: opening the scope builds no text, and the function
    // appends it only when a message is needed.
    const FieldReader::Deferred object{[](const void* n, int, std::string& out) {
                                           out += "object '" + *static_cast<const std::string*>(n) + "' ";
                                       },
                                       &name, 0};
    FieldReader r("T.json");
    {
        // The scopes nest in the order opened and are undone in reverse at the closing brace.
        // Together they spell "list[2] ", "object 'Late' ", "Robot" and ".hp"; the last takes a
        // dot because it follows the plain text "Robot".
        FieldReader::Scope s(r, "list[2] ");
        FieldReader::Scope o(r, object, "Robot");
        FieldReader::Scope f(r, FieldReader::Field{"hp"});
        // The message must say 'Late': a text made when the scope was opened would have kept
        // 'Early'.
        name = "Late";  // the tree is still being named while the scopes are open
        r.Error("bad");
    }
    {
        FieldReader::Scope o(r, object);
        FieldReader::Scope f(r, FieldReader::Field{"tag"});
        r.Error("bad");
    }
    // With both blocks closed no segment may be left over, so only the file name stands in front.
    r.Error("after every scope");
    EXPECT_EQ(r.errors(), (std::vector<std::string>{"T.json: list[2] object 'Late' Robot.hp: bad", "T.json: object 'Late' tag: bad",
                                                    "T.json: after every scope"}));
}
