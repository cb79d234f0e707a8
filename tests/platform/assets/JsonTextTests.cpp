/*
 * Compares the quick JSON reader with the library's parser, which serves as the reference. The
 * quick reader may decline a text by returning false, but whatever it accepts must match the
 * library's value in kind and content. This is tried on the shipped assets, on chosen edge values
 * it has to accept, and on malformed or rare texts it may leave alone. The last test also goes
 * through ParseJson, where the caller sees either the library's value or a worded error.
 */
#include "platform/assets/JsonText.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Engine;

namespace {

// With exceptions off, a syntax error gives a discarded value instead of throwing, which is what
// the tests ask about with is_discarded(). Comments are skipped as if they were white space.
Json Library(std::string_view text) {
    return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
}

// Equal values of equal kinds all the way down: Json's == takes 1 and 1.0 for the same.
::testing::AssertionResult Same(const Json& a, const Json& b, const std::string& at = "") {
    // The library keeps signed, unsigned and floating numbers as separate types, so a 7 stored as
    // signed in one and unsigned in the other fails here.
    if (a.type() != b.type()) return ::testing::AssertionFailure() << at << ": " << a.type_name() << " " << a.dump() << " vs " << b.type_name() << " " << b.dump();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " vs " << b.size() << " members";
        for (auto it = a.begin(); it != a.end(); ++it) {
            // Together with the equal sizes this proves the key sets are the same, so b need not
            // be walked as well. It also keeps at() from being called on an absent key.
            if (!b.contains(it.key())) return ::testing::AssertionFailure() << at << ": no " << it.key();
            if (auto r = Same(it.value(), b.at(it.key()), at + "." + it.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.size() << " vs " << b.size() << " items";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = Same(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        // Bit for bit, so -0.0 and 0.0 differ.
        const double x = a.get<double>(), y = b.get<double>();
        // Comparing with == would let the two zeros pass as equal.
        if (std::memcmp(&x, &y, sizeof x) != 0) return ::testing::AssertionFailure() << at << ": " << x << " vs " << y;
        return ::testing::AssertionSuccess();
    }
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

}  // namespace

// Every file the game ships is read by the quick reader, to the value the library gives.
TEST(JsonText, EveryAssetFileReadsAsTheLibraryReadsIt) {
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(QuilloTest::SourcePath("assets"))) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        SCOPED_TRACE(e.path().string());
        Json quick;
        // The quick reader must take each shipped file itself; declining one fails the test even
        // though the library could read it.
        ASSERT_TRUE(ReadJsonQuickly(text, quick)) << "left to the library";
        EXPECT_TRUE(Same(quick, Library(text)));
        ++files;
    }
    // Without this the loop would pass on a folder with no JSON in it.
    EXPECT_GT(files, 100) << "the asset folder was not found";
}

TEST(JsonText, ValuesAndTheirKindsAreTheLibrarys) {
    // Includes the ends of the 64-bit ranges and of double, where a hand-written number reader
    // would first round, overflow or pick another kind than the library.
    const char* texts[] = {
        "0", "7", "-7", "0.0", "-0.0", "1.5", "-2.25e-3", "1E+3", "6.02e23", "3.4028234663852886e38",
        "0.1", "1.7976931348623157e308", "4.9e-324", "2.2250738585072014e-308",
        "18446744073709551615", "9223372036854775807", "-9223372036854775808",
        "true", "false", "null", "\"\"", "\"plain\"", "\"关卡 12 🤯\"", "\"tab\\tquote\\\" slash\\/ back\\\\ nl\\n\\r\\b\\f\"",
        "\"\\u00e9\\ud83e\\udd2f\"", "[]", "{}", "[[], {}, [[]]]", " \t\r\n [1 , 2 ,3 ] \n",
        "{\"a\": 1, \"b\": [true, null, \"x\"], \"c\": {\"d\": -1.0}}",
        "{\"same\": 1, \"same\": \"last wins\"}", "{\"url\": \"https://example.org/x\"}",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        Json quick;
        ASSERT_TRUE(ReadJsonQuickly(t, quick)) << "left to the library";
        EXPECT_TRUE(Same(quick, Library(t)));
    }
}

// What the quick reader refuses goes to the library: never a value the library would
// refuse, and the forms only the library reads (comments among them) are still read, to
// the library's value whichever reader took them.
TEST(JsonText, LeavesErrorsAndRareFormsToTheLibrary) {
    // The flag says whether the library, with comments allowed, reads the text. It does not say
    // which reader takes it.
    struct Case { const char* text; bool libraryReadsIt; };
    // Among the readable rows, 18446744073709551616 is one more than the largest unsigned 64-bit
    // integer, so the library falls back to a floating number.
    const Case cases[] = {
        {"", false}, {"   ", false}, {"01", false}, {"1.", false}, {".5", false}, {"-", false}, {"+1", false},
        {"1e", false}, {"1e+", false}, {"--1", false}, {"[1,]", false}, {"{\"a\":1,}", false}, {"[1 2]", false},
        {"{\"a\" 1}", false}, {"{a: 1}", false}, {"tru", false}, {"nul", false}, {"[true false]", false},
        {"\"\x01\"", false}, {"\"unterminated", false}, {"\"\\x\"", false}, {"\"\xC0\xAF\"", false},
        {"\"\xED\xA0\x80\"", false}, {"\"\xF4\x90\x80\x80\"", false}, {"\"\xE4\xB8\"", false}, {"\"\x80\"", false},
        {"{} x", false}, {"[1] /", false}, {"/* open", false}, {"/ /", false}, {"[1]]", false}, {"1e999", false},
        {"-1e999", false}, {"'single'", false},
        // Read by the library, whichever reader takes them.
        {"-0", true}, {"18446744073709551616", true}, {"-9223372036854775809", true}, {"1e-400", true},
        {"\xEF\xBB\xBF{\"bom\": 1}", true}, {"// a note\n{\"a\": /* inline */ 1} // after\n", true},
        {"/**/[1]/***/", true}, {"{\"a\":1}// to the end without a newline", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker value, to show that a refused text leaves the output alone.
        Json quick = "untouched";
        const bool taken = ReadJsonQuickly(c.text, quick);
        // Tests the table itself against the library, so a wrong flag cannot hide a difference.
        EXPECT_EQ(!Library(c.text).is_discarded(), c.libraryReadsIt);
        // The rule runs one way: a text the library refuses must be refused here too, but one it
        // reads may be taken or declined.
        if (!c.libraryReadsIt) {
            EXPECT_FALSE(taken);
        }
        if (taken) {
            EXPECT_TRUE(Same(quick, Library(c.text)));
        } else {
            EXPECT_EQ(quick, "untouched");
        }
        // And through the game's reader, the library's value or its worded error.
        auto r = ParseJson(c.text, "Data/T.json");
        EXPECT_EQ(r.ok(), c.libraryReadsIt) << r.error;
        if (r.ok()) {
            EXPECT_TRUE(Same(r.value, Library(c.text)));
        } else {
            // The message must begin with the file name given to ParseJson, whichever reader
            // turned the text down.
            EXPECT_NE(r.error.find("Data/T.json: not valid JSON"), std::string::npos) << r.error;
        }
    }
}
