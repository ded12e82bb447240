// The level document's reader and writer, and share codes: round trips, and bad input as a
// table of cases, each with the message it gives.

#include "editor/LevelDocument.h"
#include "editor/ShareCode.h"
#include "support/Succeeded.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

namespace gh {
namespace {

// The level that the bad cases damage. They search for pieces of its written text, so a changed
// value here can leave them without a match. It also holds unusual but valid shapes: a name
// outside ASCII, route 2 without waypoints, a group with enemy -1 and a last wave without groups.
LevelDocument sampleLevel() {
    LevelDocument l;
    l.name = "Две дороги";
    l.cols = 6;
    l.rows = 3;
    l.energy = 400;
    l.lives = 3;
    l.buildings = {{{0, 1}, PieceKind::FirstRoadLine, 0},
                   {{1, 1}, PieceKind::XRoad, 90},
                   {{2, 0}, PieceKind::TowerPlace, 0},
                   {{2, 1}, PieceKind::RotatedRoad, 270}};
    l.waypoints[0] = {{1, 1}, {2, 1}};
    l.waypoints[2] = {{0, 1}};
    // The order counts: a group that names no route starts at the spawn point of its own position.
    // The first group of a wave therefore starts on route 3 and the second on route 1.
    l.spawnPoints = {{3, {0, 1}}, {1, {1, 1}}};
    l.waves = {{{{0, 5, 1.f}, {3, 2, 0.5f}}}, {{{-1, 0, 0.5f}}}, {{}}};
    return l;
}

std::string sampleText() { return writeLevelDocument(sampleLevel()); }

/// The sample document with one piece of its text replaced.
std::string with(const std::string& from, const std::string& to) {
    std::string text = sampleText();
    // Only the first match is replaced, so a piece that occurs several times changes its earliest
    // place. A piece that is not found fails the test and leaves the text whole; ASSERT_NE cannot
    // be used here, since it returns without a value.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(LevelDocument, WrittenTextReadsBackAsTheSameLevelAndTheSameText) {
    const std::string text = sampleText();
    Result<LevelDocument> read = parseLevelDocument(text);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, sampleLevel());
    // Equal text, and not just an equal level, pins the writer's field order, spacing and number
    // format.
    EXPECT_EQ(writeLevelDocument(*read), text);
    EXPECT_TRUE(succeeded(checkLevelDocument(sampleLevel())));
}

TEST(LevelDocument, RatesAreWrittenInTheirShortestForm) {
    LevelDocument l = sampleLevel();
    // 0.1f is not exactly 0.1: widened to a double it would print as 0.10000000149011612. The
    // writer must give the short form, and reading that must return the same float.
    l.waves[0].groups[0].rate = 0.1f;
    const std::string text = writeLevelDocument(l);
    EXPECT_NE(text.find("\"rate\":0.1}"), std::string::npos) << text;
    EXPECT_EQ(parseLevelDocument(text)->waves[0].groups[0].rate, 0.1f);
}

// One row of a table of bad input. The message is compared in full, so a change of wording in the
// reader has to be made here too.
struct BadCase {
    const char* what;
    std::string text;
    const char* message;
};

TEST(LevelDocument, BadDocumentsNameTheirFirstBadField) {
    std::string manyWaypoints = "[";
    // The 19 entries run through the 18 cells of the 6 x 3 board and then start again: entry 17 is
    // (5, 2), entry 18 is (0, 0). All of them are on the board, and the message must be about
    // their number, not about the repeated cell.
    for (int i = 0; i < 19; ++i)
        manyWaypoints += std::string(i ? "," : "") + "[" + std::to_string(i % 6) + "," + std::to_string(i / 6 % 3) + "]";
    manyWaypoints += "]";
    std::string manyWaves = "[";
    for (int i = 0; i < 21; ++i)
        manyWaves += std::string(i ? "," : "") + "{\"groups\":[]}";
    manyWaves += "]";
    // Paths count from 0 but routes from 1, so waypoints[0] is route 1. Cells are measured against
    // the document's own board: with 6 columns, col 6 is outside 0..5. Twenty nines do not fit a
    // 64-bit integer, so that value is reported as not whole instead of out of range. The waves
    // are the last field, which lets two cases replace everything from there to the end.
    const BadCase cases[] = {
        {"not JSON", "{\"format\": ", "the level is not readable JSON"},
        {"not an object", "[1, 2]", "the level: must be an object, found a list"},
        {"another format", with("\"gridhold-level\"", "\"other\""), "format: must be \"gridhold-level\", found \"other\""},
        {"a newer version", with("\"version\": 1", "\"version\": 3"), "version: 3 is newer than this game reads (2)"},
        {"a missing field", with("  \"lives\": 3,\n", ""), "lives: missing"},
        {"an unknown field", with("\"lives\": 3,", "\"lives\": 3, \"gold\": 5,"), "gold: unknown field"},
        {"energy as text", with("\"energy\": 400", "\"energy\": \"400\""), "energy: must be a whole number, found a string"},
        {"energy as a fraction", with("\"energy\": 400", "\"energy\": 400.5"), "energy: must be a whole number, found a number"},
        {"lives out of range", with("\"lives\": 3", "\"lives\": -1"), "lives: -1 is outside 0..999"},
        {"a huge number", with("\"lives\": 3", "\"lives\": 99999999999999999999"), "lives: must be a whole number, found a number"},
        {"a board too large", with("\"cols\": 6", "\"cols\": 65"), "board.cols: 65 is outside 1..64"},
        {"a cell off the board", with("{\"col\":2,\"row\":0,", "{\"col\":6,\"row\":0,"), "buildings[2].col: 6 is outside 0..5"},
        {"an unknown piece", with("\"piece\":\"xRoad\"", "\"piece\":\"bridge\""), "buildings[1].piece: unknown piece \"bridge\""},
        {"a crooked rotation", with("\"rotation\":90", "\"rotation\":45"), "buildings[1].rotation: 45 is not one of 0, 90, 180, 270"},
        {"two buildings on a cell", with("{\"col\":2,\"row\":0,", "{\"col\":1,\"row\":1,"),
         "buildings[2]: cell (1, 1) already holds a building"},
        {"two routes only", with("[[1,1],[2,1]],\n    [],\n    [[0,1]]", "[[1,1],[2,1]], []"),
         "waypoints: must be a list of three routes, found 2 entries"},
        {"too many waypoints", with("[[1,1],[2,1]]", manyWaypoints), "waypoints[0]: has 19 entries, at most 18 allowed"},
        {"a waypoint twice", with("[[1,1],[2,1]]", "[[1,1],[1,1]]"), "waypoints[0][1]: route 1 already has a waypoint on cell (1, 1)"},
        {"a waypoint that is no pair", with("[[1,1],[2,1]]", "[[1,1],[2]]"), "waypoints[0][1]: must be a [col, row] pair, found a list"},
        {"a spawn point of no route", with("{\"route\":3,", "{\"route\":4,"), "spawnPoints[0].route: 4 is outside 1..3"},
        {"two spawn points of a route", with("{\"route\":1,", "{\"route\":3,"), "spawnPoints[1].route: route 3 already has a spawn point"},
        {"no waves", with(sampleText().substr(sampleText().find("\"waves\": [")), "\"waves\": []\n}\n"),
         "waves: a level has at least one wave"},
        {"too many waves", with(sampleText().substr(sampleText().find("\"waves\": [")), "\"waves\": " + manyWaves + "\n}\n"),
         "waves: has 21 entries, at most 20 allowed"},
        {"more groups than spawn points", with("{\"groups\":[{\"enemy\":-1", "{\"groups\":[{},{},{\"enemy\":-1"),
         "waves[1].groups: has 3 groups, the board's 2 spawn points start at most 2"},
        {"an enemy outside the catalogue", with("{\"enemy\":3,", "{\"enemy\":11,"), "waves[0].groups[1].enemy: 11 is outside -1..10"},
        {"a count too large", with("\"count\":5,", "\"count\":501,"), "waves[0].groups[0].count: 501 is outside 0..500"},
        {"a negative rate", with("\"rate\":1.0}", "\"rate\":-1}"), "waves[0].groups[0].rate: -1 is outside 0.0..60.0"},
        {"a route in version 1", with("{\"enemy\":3,\"count\":2,\"rate\":0.5}", "{\"enemy\":3,\"count\":2,\"rate\":0.5,\"route\":1}"),
         "waves[0].groups[1].route: unknown field"},
        {"a name with a line break", with("\"name\": \"Две дороги\"", "\"name\": \"a\\nb\""), "name: holds a control character"},
        {"deep nesting", std::string(100, '[') + std::string(100, ']'), "the level is nested deeper than any level document"},
        {"a huge text", std::string(LevelDocument::kMaxTextBytes + 1, ' '), "the level is 1048577 bytes, more than 1048576"},
    };
    for (const BadCase& c : cases) {
        Result<LevelDocument> read = parseLevelDocument(c.text);
        EXPECT_FALSE(read) << c.what;
        EXPECT_EQ(read.error(), c.message) << c.what;
    }
}

/// The sample with the groups of version 2: two of a wave on one road, three with two spawn points.
LevelDocument routedLevel() {
    LevelDocument l = sampleLevel();
    l.waves[0].groups[1].route = 3; // the spawn point of route 3 is the first: both groups walk its road
    // Three groups on two spawn points are valid only because the third names its route: position
    // 2 has no spawn point of its own.
    l.waves[1].groups = {{2, 4, 1.f, 1}, {1, 6, 0.5f, 3}, {0, 2, 2.f, 1}};
    return l;
}

TEST(LevelDocument, GroupsThatNameTheirRouteAreWrittenAsVersionTwoAndReadBack) {
    const std::string text = writeLevelDocument(routedLevel());
    EXPECT_NE(text.find("\"version\": 2,"), std::string::npos);
    EXPECT_NE(text.find("{\"enemy\":3,\"count\":2,\"rate\":0.5,\"route\":3}"), std::string::npos) << text;
    Result<LevelDocument> read = parseLevelDocument(text);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, routedLevel());
    EXPECT_EQ(writeLevelDocument(*read), text);
    // This group names route 1, whose spawn point is second in the list, so the index is 1
    // although the group stands at position 2.
    EXPECT_EQ(read->spawnOf(read->waves[1].groups[2], 2), 1);
    EXPECT_EQ(ShareCode::encode(routedLevel()).rfind("GH2-", 0), 0u);
    EXPECT_EQ(*ShareCode::decode(ShareCode::encode(routedLevel())), routedLevel());

    // A route that names the group's own spawn point is no route: the level stays version 1.
    LevelDocument plain = sampleLevel();
    // Spawn point 0 belongs to route 3, and the first group starts there anyway.
    plain.waves[0].groups[0].route = 3;
    EXPECT_EQ(writeLevelDocument(plain), sampleText());
    EXPECT_EQ(ShareCode::encode(plain).rfind("GH1-", 0), 0u);
    // The same needless route from the reader's side, in a text the writer does not produce. The
    // version is raised by hand because version 1 refuses a route field; 12 is the length of the
    // replaced piece, quotes included.
    const std::string named = with("{\"enemy\":0,\"count\":5,\"rate\":1.0}", "{\"enemy\":0,\"count\":5,\"rate\":1,\"route\":3}");
    Result<LevelDocument> again = parseLevelDocument(named.substr(0, named.find("\"version\": 1")) + "\"version\": 2" +
                                                     named.substr(named.find("\"version\": 1") + 12));
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(*again, sampleLevel());
}

TEST(LevelDocument, BadRoutedGroupsNameTheirFirstBadField) {
    const std::string text = writeLevelDocument(routedLevel());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    // The first route 3 in the text belongs to the second group of the first wave. The piece
    // ending in ]} can only be the last group of a wave, here the third of the second wave;
    // without its route it falls back to a third spawn point, and the board has two. Route 2 is a
    // valid number that lacks a spawn point, while 0 is no route number.
    const BadCase cases[] = {
        {"a route without a spawn point", replaced("\"route\":3}", "\"route\":2}"), "waves[0].groups[1].route: route 2 has no spawn point"},
        {"no route", replaced("\"route\":3}", "\"route\":0}"), "waves[0].groups[1].route: 0 is outside 1..3"},
        {"four groups", replaced("{\"groups\":[{\"enemy\":2", "{\"groups\":[{\"enemy\":1,\"count\":1,\"rate\":1,\"route\":1},{\"enemy\":2"),
         "waves[1].groups: has 4 groups, at most 3 allowed"},
        {"a third group with no spawn point of its own", replaced(",\"route\":1}]}", "}]}"),
         "waves[1].groups[2]: the board has no spawn point 3 to start it"},
    };
    for (const BadCase& c : cases) {
        Result<LevelDocument> read = parseLevelDocument(c.text);
        EXPECT_FALSE(read) << c.what;
        EXPECT_EQ(read.error(), c.message) << c.what;
    }
}

// =============================================================================================
// [SECTION] share codes
// =============================================================================================

TEST(ShareCode, ACodeIsOneUrlSafeLineThatGivesTheLevelBack) {
    const std::string code = ShareCode::encode(sampleLevel());
    EXPECT_EQ(code.rfind("GH1-", 0), 0u);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 4), std::string::npos) << code;
    EXPECT_TRUE(ShareCode::looksLikeCode("  " + code + "\n"));
    // The prefix counts only at the start, so a path with GH1- inside it is still a file name.
    EXPECT_FALSE(ShareCode::looksLikeCode("levels/GH1-mine.json"));
    Result<LevelDocument> read = ShareCode::decode("  " + code + "\n");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, sampleLevel());
}

TEST(ShareCode, Base64RoundTripsEveryLength) {
    std::string bytes;
    // Lengths 0 to 7 meet every remainder of a division by 3, on which the end of the encoded text
    // depends. The bytes have their top bit set, and 0xF3 followed by 0xF4 yields the six bits
    // 111111, written as _ in the URL-safe alphabet.
    for (int n = 0; n < 8; ++n) {
        std::string back;
        ASSERT_TRUE(base64UrlDecode(base64UrlEncode(bytes), back));
        EXPECT_EQ(back, bytes);
        bytes += static_cast<char>(0xF0 + n);
    }
}

// Packs any text into a well-formed code. ShareCode::encode takes a level, so it cannot supply the
// oversized and wrongly typed texts needed below.
std::string codeOf(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
              9);
    // The string was made as long as the packed data could ever get, and compress2 set the real
    // size. Without this cut the leftover zeros would count as extra data after the level.
    packed.resize(size);
    return "GH1-" + base64UrlEncode(packed);
}

TEST(ShareCode, BadCodesGiveAClearMessage) {
    const std::string code = ShareCode::encode(sampleLevel());
    std::string packed;
    ASSERT_TRUE(base64UrlDecode(code.substr(4), packed));
    // The three bytes are added to the packed data and encoded with it, so each character of the
    // code is still a valid one.
    const std::string trailing = "GH1-" + base64UrlEncode(packed + "xyz");
    std::string flipped = code;
    // The new character must differ from the old one, so A becomes B and anything else becomes A.
    // Both are in the alphabet, which leaves the damage to be noticed in unpacking.
    flipped[code.size() / 2] = flipped[code.size() / 2] == 'A' ? 'B' : 'A';
    // The two large cases meet different limits. Over a million spaces pack into a short code, so
    // it is the unpacked size that is refused; the long code has 4 characters of prefix and 262144
    // more, 262148 in all, and is refused for its length. In the last case the code itself is
    // sound, and the level reader's own message comes through.
    const BadCase cases[] = {
        {"empty", "", "this is not a level code (it should start with \"GH1-\")"},
        {"a file name", "levels/mine.json", "this is not a level code (it should start with \"GH1-\")"},
        {"a newer format", "GH7-eNo", "the code is of level format 7, newer than this game reads (2)"},
        {"the prefix only", "GH1-", "the code is cut short"},
        {"truncated", code.substr(0, code.size() * 2 / 3), "the code is cut short"},
        {"a changed character", flipped, "the code is damaged (a character was changed or lost)"},
        {"characters outside the alphabet", code.substr(0, 10) + "+/" + code.substr(12),
         "the code holds characters that no level code has"},
        {"extra data after the level", trailing, "the code has extra characters after the level"},
        {"a code that unpacks huge", codeOf(std::string(LevelDocument::kMaxTextBytes + 10, ' ')),
         "the code unpacks to more than 1048576 bytes; no level is that large"},
        {"a very long code", "GH1-" + std::string(ShareCode::kMaxCodeChars, 'A'),
         "the code is 262148 characters long, more than any level's"},
        {"a sound code of a bad level", codeOf(with("\"lives\": 3", "\"lives\": true")), "lives: must be a whole number, found a boolean"},
    };
    for (const BadCase& c : cases) {
        Result<LevelDocument> read = ShareCode::decode(c.text);
        EXPECT_FALSE(read) << c.what;
        EXPECT_EQ(read.error(), c.message) << c.what;
    }
}

} // namespace
} // namespace gh
