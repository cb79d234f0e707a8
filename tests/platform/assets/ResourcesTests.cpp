/*
 * Loads small JSON assets through Resources and checks the value or the error that comes back.
 * TaskData and Link are the asset types: their Fields() tables tie JSON keys to members, so a
 * file's text ends up in a typed object. The tests write files with the fixture, then ask for them
 * by a path without its extension. Resources keeps loaded assets and its search folders in static
 * state, so what one call cached or set is still there for the next until Clear, SetOverlay or
 * SetGenerated changes it.
 */
#include "platform/assets/Resources.h"
#include "platform/assets/FieldReaders.h"
#include "platform/assets/AssetFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace Engine;
using ::testing::HasSubstr;

namespace {

struct TaskData {
    std::string title;
    int target = 0;
    // Built on the first call and then shared, since the table is a function-local static. A
    // member left out of it has no JSON key that reaches it.
    static const FieldTable<TaskData>& Fields() {
        static const FieldTable<TaskData> t{{"title", &TaskData::title}, {"target", &TaskData::target}};
        return t;
    }
};

// Assets that point at each other by path.
struct Link {
    // Loading a Link also loads the asset its path names, which is how a chain of files, or a
    // cycle, comes about.
    AssetRef<Link> next;
    static const FieldTable<Link>& Fields() {
        static const FieldTable<Link> t{{"next", &Link::next}};
        return t;
    }
};

class ResourcesTest : public QuilloTest::AssetFixture {};

std::vector<std::string> Titles(const std::vector<const TaskData*>& tasks) {
    std::vector<std::string> out;
    for (auto* t : tasks) out.push_back(t->title);
    return out;
}

}  // namespace

TEST_F(ResourcesTest, APathLoadsOnceAndStaysCachedUntilCleared) {
    Write("Daily Tasks/Task 1.json", R"({"title": "Kill 5", "target": 5})");
    auto first = Resources::Load<TaskData>("Daily Tasks/Task 1");
    ASSERT_TRUE(first.ok()) << first.error;
    // With the file gone from disk, the second load can succeed only from the cache.
    std::filesystem::remove(root + "/Daily Tasks/Task 1.json");
    auto second = Resources::Load<TaskData>("Daily Tasks/Task 1");
    ASSERT_TRUE(second.ok());
    // Equal pointers show that both loads share one object and are not two equal copies.
    EXPECT_EQ(first.value, second.value);
    Resources::Clear();
    EXPECT_FALSE(Resources::Load<TaskData>("Daily Tasks/Task 1").ok());
}

TEST_F(ResourcesTest, AMissingAssetSaysWhatItLookedFor) {
    auto r = Resources::Load<TaskData>("Locations/Location 99");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.value, nullptr);
    EXPECT_THAT(r.error, HasSubstr("no asset \"Locations/Location 99\" (looked for Locations/Location 99.json"));
}

TEST_F(ResourcesTest, PathsCannotLeaveTheResourceFolder) {
    // The file really exists, so a resolver that tidied up "./Inside" or "A/../Inside" would find
    // it and succeed; the refusal has to come from the form of the path.
    Write("Inside.json", R"({"title": "ok"})");
    for (const char* path : {"../Inside", "/etc/passwd", "A/../Inside", "./Inside", "C:\\x", ""}) {
        SCOPED_TRACE(path);
        auto r = Resources::Load<TaskData>(path);
        EXPECT_FALSE(r.ok());
        EXPECT_THAT(r.error, HasSubstr("Resources: "));
    }
    EXPECT_FALSE(Resources::LoadAll<TaskData>("../*").ok());
}

TEST_F(ResourcesTest, FolderLoadsEveryAssetInNaturalOrder) {
    // A plain text sort would give 1, 10, 2; natural order compares the digits as numbers and
    // gives 1, 2, 10.
    Write("Daily Tasks/Task 10.json", R"({"title": "ten"})");
    Write("Daily Tasks/Task 2.json", R"({"title": "two"})");
    Write("Daily Tasks/Task 1.json", R"({"title": "one"})");
    Write("Daily Tasks/notes.txt", "not an asset");
    Write("Daily Tasks/Old/Task 3.json", R"({"title": "nested folders are not included"})");
    for (const char* pattern : {"Daily Tasks/*", "Daily Tasks"}) {
        SCOPED_TRACE(pattern);
        auto all = Resources::LoadAll<TaskData>(pattern);
        ASSERT_TRUE(all.ok()) << all.error;
        EXPECT_EQ(Titles(all.value), (std::vector<std::string>{"one", "two", "ten"}));
    }
}

TEST_F(ResourcesTest, ABadAssetInAFolderIsNamedAndTheRestStillLoad) {
    Write("Tasks/A.json", R"({"title": "a"})");
    Write("Tasks/B.json", R"({"title": 5})");
    Write("Tasks/C.json", R"({"title": "c"})");
    auto all = Resources::LoadAll<TaskData>("Tasks/*");
    // A failed folder load still carries a value: ok() is false because of B, while A and C are in
    // the list. A caller that stops at ok() loses them.
    EXPECT_FALSE(all.ok());
    EXPECT_THAT(all.error, HasSubstr("Tasks/B.json: title: expected a string"));
    EXPECT_EQ(Titles(all.value), (std::vector<std::string>{"a", "c"}));

    auto none = Resources::LoadAll<TaskData>("Nowhere/*");
    EXPECT_FALSE(none.ok());
    EXPECT_THAT(none.error, HasSubstr("no folder \"Nowhere\""));
    EXPECT_TRUE(none.value.empty());
}

TEST_F(ResourcesTest, AssetsThatReferToEachOtherInACircleAreReported) {
    Write("Links/A.json", R"({"next": "Links/B"})");
    Write("Links/B.json", R"({"next": "Links/A"})");
    Write("Links/Self.json", R"({"next": "Links/Self"})");
    // Loading A needs B, and B needs A while A is still being loaded. The error lists the assets
    // in the order they were visited and ends with the one that was met again.
    auto a = Resources::Load<Link>("Links/A");
    ASSERT_FALSE(a.ok());
    EXPECT_THAT(a.error, HasSubstr("reference cycle: \"Links/A\" -> \"Links/B\" -> \"Links/A\""));
    auto self = Resources::Load<Link>("Links/Self");
    ASSERT_FALSE(self.ok());
    EXPECT_THAT(self.error, HasSubstr("reference cycle: \"Links/Self\" -> \"Links/Self\""));

    Write("Links/End.json", R"({"next": null})");
    Write("Links/Start.json", R"({"next": "Links/End"})");
    auto chain = Resources::Load<Link>("Links/Start");
    ASSERT_TRUE(chain.ok()) << chain.error;
    // Start's next is End, and the null in End's file leaves its next empty, so the chain ends
    // without an error.
    EXPECT_FALSE(chain.value->next->next);
}

TEST_F(ResourcesTest, AnOverlayFileStandsInForTheRootsAndTheRestComeFromTheRoot) {
    Write("Settings/Logs.json", R"({"title": "debug", "target": 1})");
    Write("Settings/Other.json", R"({"title": "shared", "target": 2})");
    const std::string overlay = QuilloTest::TempDir("overlay");
    std::filesystem::create_directories(overlay + "/Settings");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the loads below.
    std::ofstream(overlay + "/Settings/Logs.json") << R"({"title": "release", "target": 0})";
    Resources::SetOverlay(overlay);
    auto logs = Resources::Load<TaskData>("Settings/Logs");
    auto other = Resources::Load<TaskData>("Settings/Other");
    ASSERT_TRUE(logs.ok() && other.ok()) << logs.error << other.error;
    EXPECT_EQ(logs.value->title, "release");
    EXPECT_EQ(other.value->title, "shared");
    Resources::SetOverlay("");
    // Logs was already loaded as "release", so this holds only if changing the overlay also stops
    // the old cached value from being served.
    EXPECT_EQ(Resources::Load<TaskData>("Settings/Logs").value->title, "debug");
}

// Every kind of asset is found by the one resolver: the overlay stands in for the build's
// generated folder, which stands in for the root; a path never leaves them, even to a file
// that exists.
TEST_F(ResourcesTest, LocateSearchesTheOverlayThenTheGeneratedFolderThenTheRoot) {
    namespace fs = std::filesystem;
    const std::string overlay = QuilloTest::TempDir("locate-overlay"), generated = QuilloTest::TempDir("locate-generated");
    auto put = [](const std::string& folder, const std::string& relative) {
        const auto p = fs::path(folder) / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << folder;
    };
    // Each file also exists in every folder searched after the expected one, so a wrong search
    // order picks another copy and the test sees it.
    for (const std::string& folder : {overlay, generated, root}) put(folder, "Sounds/Everywhere.wav");
    for (const std::string& folder : {generated, root}) put(folder, "Sounds/Built.wav");
    put(root, "Sounds/Authored.wav");
    const std::string outside = fs::path(root).parent_path().string();
    put(outside, "Secret.wav");
    Resources::SetOverlay(overlay);
    Resources::SetGenerated(generated);

    struct Case {
        std::string path;
        std::string folder;  // where the file is found; empty when refused
        std::string error;
    };
    const Case cases[] = {
        {"Sounds/Everywhere", overlay, ""},
        {"Sounds/Built", generated, ""},
        {"Sounds/Authored", root, ""},
        {"Sounds/Missing", "", "no asset \"Sounds/Missing\" (looked for Sounds/Missing.wav in \"" + overlay + "\", \"" + generated +
                                   "\", \"" + root + "\")"},
        {"../Secret", "", "asset path \"../Secret\" may not contain"},
        {"Sounds/../../Secret", "", "asset path \"Sounds/../../Secret\" may not contain"},
        {outside + "/Secret", "", "asset path \"" + outside + "/Secret\" must be relative"},
    };
    static constexpr std::string_view kWav[] = {".wav"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Resources::Locate(c.path, kWav);
        if (c.folder.empty()) {
            EXPECT_FALSE(r.ok());
            EXPECT_THAT(r.error, HasSubstr(c.error));
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.value.file, (fs::path(c.folder) / (c.path + ".wav")).string());
        EXPECT_EQ(r.value.displayName, c.path + ".wav");
    }

    // Without a generated folder the root's file is found, and the error names only the
    // folders searched.
    Resources::SetGenerated("");
    EXPECT_EQ(Resources::Locate("Sounds/Built", kWav).value.file, (fs::path(root) / "Sounds/Built.wav").string());
    // The overlay is followed directly by the root in the expected text, so a generated folder
    // still listed between them would fail the match.
    EXPECT_THAT(Resources::Locate("Sounds/Missing", kWav).error,
                HasSubstr("in \"" + overlay + "\", \"" + root + "\")"));
}

