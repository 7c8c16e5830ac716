/*
 * Tests the JSON reader on two small structs. A struct describes itself through Fields, which
 * hands each key and a reference to its member to a callback; the reader matches keys and fills
 * members through it. The tests cover what is accepted, which exception type bad input raises,
 * very deep nesting, and the positions named in messages.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Common/System/Exception.h"
#include "Scripts/Services/Net/Parsing/JsonReader.h"

using namespace Services::Net::Parsing;

namespace {
struct Inner {
    std::int32_t N = 0;
    template <class F>
    void Fields(F&& field) {
        field("N", N);
    }
};

// Members in std::optional may be null, list elements included, and are then left empty; the plain
// Flag refuses null.
struct Sample {
    std::optional<std::string> Text;
    std::optional<Inner> Child;
    std::optional<std::vector<std::optional<Inner>>> Items;
    bool Flag = false;
    std::int32_t Number = 0;
    template <class F>
    void Fields(F&& field) {
        field("Text", Text);
        field("Child", Child);
        field("Items", Items);
        field("Flag", Flag);
        field("Number", Number);
    }
};

Sample Read(const std::string& json) { return JsonReader::Deserialize<Sample>(json); }
} // namespace

TEST(JsonReaderTest, ReadsStringsNumbersAndSkipsWhatMatchesNoField) {
    const auto s = Read(R"( {"text": "a\"b\\c\/\n\u0416\ud83d\ude00\ud800x", "unknown": {"deep": [1, -2.5e+3, true,
        null, {"x": [[], {}]}, "s"]}, "number": -2147483648, "Flag": true, "items": [{"N": 1}, null], "child": null} )");
    // The pair d83d, de00 joins to U+1F600, four UTF-8 bytes. The lone surrogate d800 becomes
    // U+FFFD, and the x after it is kept.
    EXPECT_EQ(s.Text, "a\"b\\c/\n\xD0\x96\xF0\x9F\x98\x80\xEF\xBF\xBDx");
    EXPECT_EQ(s.Number, INT32_MIN);
    EXPECT_TRUE(s.Flag);
    ASSERT_TRUE(s.Items);
    ASSERT_EQ(s.Items->size(), 2u);
    EXPECT_EQ((*s.Items)[0]->N, 1);
    // A null element keeps its place as an empty entry, so later indices do not shift.
    EXPECT_FALSE((*s.Items)[1]);
    EXPECT_FALSE(s.Child);
    EXPECT_EQ(JsonReader::DeserializeArray<std::string>("[]"), std::vector<std::string>{});
}

TEST(JsonReaderTest, MalformedTextIsAFormatError) {
    // Many cases put the mistake under the key x, which matches no field: skipped values must be
    // well formed too. The last text is valid JSON but no object, which also counts as a format
    // error.
    for (const char* json : {"",
                             " ",
                             "{",
                             "}",
                             "{\"Number\":1",
                             "{\"Number\":1,}",
                             "{,\"Number\":1}",
                             "{\"Number\" 1}",
                             "{\"Number\":01}",
                             "{\"Number\":-}",
                             "{\"Number\":1.}",
                             "{\"Number\":1e}",
                             "{\"Text\":\"abc}",
                             "{\"Text\":\"a\\q\"}",
                             "{\"Text\":\"\\u12G4\"}",
                             "{\"Text\":\"a\nb\"}",
                             "{\"x\":[1,]}",
                             "{\"x\":[,1]}",
                             "{\"x\":[1 2]}",
                             "{\"x\":{\"a\"}}",
                             "{\"x\":tru}",
                             "{\"x\":nul}",
                             "{\"x\":[}",
                             "{\"x\":[1}",
                             "{\"x\":{]}",
                             "{} {}",
                             "{}x",
                             "{'Number':1}",
                             "null x",
                             "[1]"})
        EXPECT_THROW(Read(json), System::FormatException) << json;
}

TEST(JsonReaderTest, ValuesOfTheWrongTypeOrRangeAreRefused) {
    // 1.0 is refused although it is whole. Below, one above the 32-bit maximum overflows, and so
    // does a number too long for 64 bits, instead of wrapping round.
    EXPECT_THROW(Read(R"({"Number": 1.0})"), System::FormatException);
    EXPECT_THROW(Read(R"({"Number": true})"), System::FormatException);
    EXPECT_THROW(Read(R"({"Number": 2147483648})"), System::OverflowException);
    EXPECT_THROW(Read(R"({"Number": 99999999999999999999999})"), System::OverflowException);
    EXPECT_THROW(Read(R"({"Flag": null})"), System::FormatException);
    EXPECT_THROW(Read(R"({"Text": 1})"), System::FormatException);
    EXPECT_THROW(Read(R"({"Child": []})"), System::FormatException);
    EXPECT_THROW(Read(R"({"Items": {}})"), System::FormatException);
    EXPECT_THROW(Read(R"({"Items": [1]})"), System::FormatException);
    EXPECT_THROW(Read("null"), System::NullReferenceException);
}

TEST(JsonReaderTest, DeepNestingInASkippedValueNeedsNoRecursion) {
    // Recursing once per bracket would risk exhausting the call stack at 200000 levels. Number
    // follows the nested value, so reading 3 also shows that skipping ended at the right place.
    const std::string deep = "{\"x\":" + std::string(200000, '[') + std::string(200000, ']') + ",\"Number\":3}";
    EXPECT_EQ(Read(deep).Number, 3);
    EXPECT_THROW(Read("{\"x\":" + std::string(200000, '[') + "}"), System::FormatException);
}

TEST(JsonReaderTest, AnEscapedKeyMatchesByItsTextAndAFailureCountsEveryBlank) {
    // The escapes stand for N, x and A, so the last key reads flAg and matches Flag without regard
    // to case.
    const auto s = Read(R"({"\u004eumber": 5, "Te\u0078t": "a", "fl\u0041g": true})");
    EXPECT_EQ(s.Number, 5);
    EXPECT_EQ(s.Text, "a");
    EXPECT_TRUE(s.Flag);
    auto message = [](const std::string& json) {
        try {
            Read(json);
        } catch (const System::FormatException& e) { return std::string(e.what()); }
        return std::string("no error");
    };
    // Positions count from 0: 12 characters stand before the blanks, and 12 + 21 = 33 is the
    // closing brace. In the next case 10 + 16 = 26 is the x.
    EXPECT_EQ(message("{\"Number\":1," + std::string(21, ' ') + "}"),
              "Invalid JSON at position 33: member name expected.");
    EXPECT_EQ(message("{\"Number\":" + std::string(16, ' ') + "x}"),
              "Invalid JSON at position 26: unexpected character.");
    // The line feed is at 4 + 9 = 13; the message gives 14, the position just after it.
    EXPECT_EQ(message("{\"Te" + std::string(9, ' ') + "\n\": 1}"),
              "Invalid JSON at position 14: control character in string.");
}
