// Text from outside on its way into JSON: byte-order marks skipped, invalid UTF-8 replaced by
// U+FFFD, nesting capped, dumps that never throw.

#include "runtime/Json.h"

#include <gtest/gtest.h>

namespace gh::test {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(JsonTest, InvalidUtf8IsReplacedAndValidTextIsKeptAsItIs) {
    struct Case {
        const char* name;
        std::string in, out;
        bool valid;
    };
    const std::string r = kReplacement;
    // One U+FFFD stands for each broken sequence: its lead and the bytes that fitted it.
    for (const Case& c :
         {Case{"Ascii", "level 1", "level 1", true}, Case{"Cyrillic", "Привет", "Привет", true},
          Case{"ByteOrderMark", "\xEF\xBB\xBF{}", "{}", true},
          Case{"LoneByte",
               "a\xFF"
               "b",
               "a" + r + "b", false},
          Case{"CutOffSequence", "\xE2\x82", r, false}, Case{"Overlong", "\xC0\xAF", r + r, false},
          Case{"Surrogate", "\xED\xA0\x80", r + r + r, false}, Case{"NulKept", std::string("a\0b", 3), std::string("a\0b", 3), true},
          Case{"FourBytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", true},
          Case{"LastCodePoint", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", true},
          Case{"BelowSurrogates", "\xED\x9F\xBF", "\xED\x9F\xBF", true}, Case{"OverlongThreeBytes", "\xE0\x80\xAF", r + r + r, false},
          Case{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", r + r + r + r, false},
          Case{"BeyondLastCodePoint", "\xF4\x90\x80\x80", r + r + r + r, false}, Case{"LeadF5", "\xF5\x80\x80\x80", r + r + r + r, false},
          Case{"LoneContinuation", "\x80", r, false}, Case{"CutOffAtTheEnd", "ok\xF0\x9F\x98", "ok" + r, false},
          Case{"BadThirdByte", "\xE2\x82x", r + "x", false}}) {
        bool valid = !c.valid;
        EXPECT_EQ(repairUtf8(c.in, &valid), c.out) << c.name;
        EXPECT_EQ(valid, c.valid) << c.name;
        EXPECT_NO_THROW((void)json(c.out).dump()) << c.name;
        // The JSON library's own check and its replacing dumper agree.
        bool libraryAccepts = true;
        try {
            (void)json(c.in).dump();
        } catch (const json::exception&) {
            libraryAccepts = false;
        }
        EXPECT_EQ(isValidUtf8(c.in), libraryAccepts) << c.name;
        std::string mended = json::parse(json(c.in).dump(-1, ' ', false, json::error_handler_t::replace)).get<std::string>();
        if (mended.rfind("\xEF\xBB\xBF", 0) == 0) mended.erase(0, 3);
        EXPECT_EQ(mended, c.out) << c.name;
    }
}

TEST(JsonTest, NestingBeyondTheCapIsAnErrorAndStringsDoNotCount) {
    const Result<json> deepest = parseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'));
    EXPECT_TRUE(deepest && deepest->is_array()) << deepest.error();
    const Result<json> deep = parseJson(std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'));
    EXPECT_FALSE(deep);
    EXPECT_EQ(deep.error(), "nested deeper than 128 levels");
    const Result<json> quoted = parseJson("[\"" + std::string(1000, '[') + "\\\"\"]");
    EXPECT_TRUE(quoted && quoted->is_array()) << quoted.error();
    const Result<json> cut = parseJson("{\"a\": ");
    EXPECT_FALSE(cut);
    EXPECT_EQ(cut.error(), "not valid JSON");
}

// A number too large for a double would cost the whole file; it stays as a marker of its
// literal for the loader of its field to name, and nothing else changes.
TEST(JsonTest, ANumberTooLargeForADoubleIsKeptAsItsLiteralAndTheRestReads) {
    struct Case {
        const char* literal;
        bool overflows; // false: read as a number
    };
    for (const Case& c : {Case{"1e400", true}, Case{"-1E+400", true}, Case{"1.8e308", true}, Case{"0.0001e313", true},
                          Case{"1.7e308", false}, Case{"1e-400", false}, Case{"0.00001e-310", false}, Case{"12345", false}}) {
        const Result<json> read = parseJson(std::string(R"({"before": [1, "1e400"], "value": )") + c.literal + R"(, "after": true})");
        ASSERT_TRUE(read && read->is_object()) << c.literal << ": " << read.error();
        const json& j = *read;
        EXPECT_EQ(j["before"], json::parse(R"([1, "1e400"])")) << c.literal;
        EXPECT_EQ(j["after"], true) << c.literal;
        EXPECT_EQ(overflowedNumber(j["value"]) != nullptr, c.overflows) << c.literal;
        EXPECT_EQ(j["value"].is_number(), !c.overflows) << c.literal;
        if (c.overflows) {
            EXPECT_EQ(valueText(json::array({j["value"], 2})), std::string("[") + c.literal + ",2]");
        }
    }
    const std::string digits(400, '9');
    const Result<json> longest = parseJson("[" + digits + "]");
    ASSERT_TRUE(longest) << longest.error();
    EXPECT_EQ(valueText(*longest), "[" + digits + "]");
    const Result<json> broken = parseJson("[1e400, ]"); // the rest must be JSON still
    EXPECT_FALSE(broken);
    EXPECT_EQ(broken.error(), "not valid JSON");
}

TEST(JsonTest, TheFirstBracketedValueEndsWhereItsBracketClosesOutsideStrings) {
    struct Case {
        const char* text;
        size_t end; // npos: no closed value at the start
    };
    constexpr size_t open = std::string_view::npos;
    for (const Case& c : {Case{"[1, 2] == [3]", 6}, Case{"[[0], {\"a\": [1]}] x", 17}, Case{"[\"]\", \"\\\"]\"] y", 12},
                          Case{"[1, [2]", open}, Case{"[\"]", open}, Case{"x [1]", open}, Case{"", open}}) {
        EXPECT_EQ(scanJsonBrackets(c.text, true).firstEnd, c.end) << c.text;
        EXPECT_EQ(scanJsonBrackets(c.text).firstEnd, c.end) << c.text;
    }
    EXPECT_EQ(scanJsonBrackets("[1] [[[2]]]").deepest, 3);
    EXPECT_EQ(scanJsonBrackets("[1] [[[2]]]", true).deepest, 1); // the walk stops after the first value
}

TEST(JsonTest, DumpOfAStringWithDamagedBytesNeverThrows) {
    json j = {{"text", std::string("caf\xE9")}};
    std::string out;
    EXPECT_NO_THROW(out = dumpJson(j));
    EXPECT_EQ(out, "{\"text\":\"caf" + kReplacement + "\"}");
}

} // namespace
} // namespace gh::test
