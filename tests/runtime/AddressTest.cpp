// Object addresses: paths of names with "#k", quoted names, @Type#N, [i] and selectors, read
// with from_chars, so that numbers of any length name nothing instead of ending the game.

#include "support/HeadlessFixture.h"

#include "runtime/Address.h"

#include <gtest/gtest.h>

namespace gh::test {
namespace {

using address::kBeyond;
using address::PathSegment;

// Checks how address text is split into names, sibling indexes and selector steps, and whether the
// result leads back to the right object. The parameterized cases pair a path with the segments
// expected from it, the plain tests call the parsers for numbers, indexed fields, type addresses
// and selectors directly, and the scene test writes paths with path() and reads them with
// findByPath(). Two rules run through the cases: malformed text is refused, while a well-formed
// number too large to hold is accepted as kBeyond, an index at which no object is found.
struct PathCase {
    const char* text;
    std::vector<PathSegment> segments;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case by its text instead
// of dumping its bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.text; }

class AddressPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(AddressPathTest, PathReadsIntoNamesAndSiblingIndexes) {
    const Result<std::vector<PathSegment>> got = address::parsePath(GetParam().text);
    // Stops the test here on a refusal, because the next line reads the value that a failed result
    // does not have.
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ(*got, GetParam().segments);
}

// The third member keeps the unsplit text when an unquoted name ends in # and digits: Cell#12
// gives Cell, 12 and "Cell#12". It stays empty after a quoted name, and a suffix that is not all
// digits remains part of the name. Empty and "." steps are dropped, so a//./b/ has two segments
// and an empty path has none.
INSTANTIATE_TEST_SUITE_P(
    Paths, AddressPathTest,
    ::testing::Values(PathCase{"Canvas/PauseMenu", {{"Canvas", 0, ""}, {"PauseMenu", 0, ""}}},
                      PathCase{"Row/Cell#12", {{"Row", 0, ""}, {"Cell", 12, "Cell#12"}}}, PathCase{"Tower#A", {{"Tower#A", 0, ""}}},
                      PathCase{"Cell#", {{"Cell#", 0, ""}}}, PathCase{"Cell#-1", {{"Cell#-1", 0, ""}}},
                      PathCase{"Canvas#99999999999999999999999", {{"Canvas", kBeyond, "Canvas#99999999999999999999999"}}},
                      PathCase{"a//./b/", {{"a", 0, ""}, {"b", 0, ""}}}, PathCase{"\"Main Camera\"", {{"Main Camera", 0, ""}}},
                      PathCase{"Canvas/\"Pause/Menu\"#2", {{"Canvas", 0, ""}, {"Pause/Menu", 2, ""}}},
                      PathCase{"\"say \\\"hi\\\"\"", {{"say \"hi\"", 0, ""}}}, PathCase{"", {}}));

TEST(AddressTest, UnterminatedQuoteIsAnErrorNotAName) {
    const Result<std::vector<PathSegment>> got = address::parsePath("Canvas/\"Pause");
    EXPECT_FALSE(got);
    EXPECT_NE(got.error().find("unterminated"), std::string::npos);
}

TEST(AddressTest, NumbersOfAnyLengthReadWithoutThrowing) {
    struct Case {
        const char* text;
        bool ok;
        size_t value;
    };
    // 18446744073709551616 is 2^64, one more than a 64-bit size_t can hold, so it is a valid
    // number that reads as kBeyond. A sign, a space or an exponent makes the whole text invalid.
    for (Case c : {Case{"0", true, 0}, Case{"42", true, 42}, Case{"007", true, 7}, Case{"18446744073709551616", true, kBeyond},
                   Case{"999999999999999999999999999999999999", true, kBeyond}, Case{"", false, 0}, Case{"-1", false, 0},
                   Case{"+1", false, 0}, Case{"1e3", false, 0}, Case{" 1", false, 0}}) {
        size_t v = 0;
        EXPECT_EQ(address::parseIndex(c.text, v), c.ok) << c.text;
        // After a refusal the content of v is left unchecked.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(AddressTest, IndexedFieldsAndTypeAddressesRejectMalformedText) {
    std::string name;
    std::vector<size_t> idx;
    EXPECT_TRUE(address::parseIndexed("cells[2][5]", name, idx));
    EXPECT_EQ(name, "cells");
    EXPECT_EQ(idx, (std::vector<size_t>{2, 5}));
    for (const char* bad : {"a[", "a[]", "a[x]", "a[1]b", "a[1][", "a[-1]"}) {
        idx.clear();
        EXPECT_FALSE(address::parseIndexed(bad, name, idx)) << bad;
    }
    // Drops whatever a refused text may have left behind, since the comparison below expects
    // exactly one index.
    idx.clear();
    EXPECT_TRUE(address::parseIndexed("AllTowers[99999999999999999999999]", name, idx));
    EXPECT_EQ(idx, (std::vector<size_t>{kBeyond}));

    std::string type;
    size_t n = 0;
    EXPECT_TRUE(address::parseTypeAddress("@CellScr#12", type, n));
    EXPECT_EQ(type, "CellScr");
    EXPECT_EQ(n, 12u);
    EXPECT_TRUE(address::parseTypeAddress("@CellScr#99999999999999999999", type, n));
    EXPECT_EQ(n, kBeyond);
    // In turn: no type name, no name before the number, no number after #, a number that is not
    // digits, and no leading @.
    for (const char* bad : {"@", "@#1", "@CellScr#", "@CellScr#x", "CellScr"})
        EXPECT_FALSE(address::parseTypeAddress(bad, type, n)) << bad;
}

TEST(AddressTest, SelectorSplitsBaseComponentAndFieldStepsOutsideQuotes) {
    // The dots separate two field steps, and the colon inside the first step picks a component of
    // what healthBar refers to.
    Result<address::Selector> parsed = address::parseSelector("@EnemyScr#2.healthBar:Image.fillAmount");
    ASSERT_TRUE(parsed) << parsed.error();
    address::Selector s = *parsed;
    EXPECT_TRUE(s.byType);
    EXPECT_EQ(s.typeName, "EnemyScr");
    EXPECT_EQ(s.typeIndex, 2u);
    ASSERT_EQ(s.fields.size(), 2u);
    EXPECT_EQ(s.fields[0].name, "healthBar");
    EXPECT_EQ(s.fields[0].component, "Image");
    EXPECT_EQ(s.fields[1].name, "fillAmount");

    // The dot and colon in "v1.2: old" stand inside quotes and belong to the name. The colon after
    // the closing quote starts the base component, and .size is then the single field step.
    parsed = address::parseSelector("\"Main Camera\"/\"v1.2: old\":Camera.size");
    ASSERT_TRUE(parsed) << parsed.error();
    s = *parsed;
    EXPECT_FALSE(s.byType);
    EXPECT_EQ(s.path, (std::vector<PathSegment>{{"Main Camera", 0, ""}, {"v1.2: old", 0, ""}}));
    EXPECT_EQ(s.component, "Camera");
    ASSERT_EQ(s.fields.size(), 1u);

    for (const char* bad : {"", ".x", "a..b", "a:", "a.b:", "\"open", "@#3", "a.b[", "a.[1]"}) {
        parsed = address::parseSelector(bad);
        EXPECT_FALSE(parsed) << bad;
        // A refusal has to explain itself, so an empty error text fails as well.
        EXPECT_FALSE(parsed.error().empty()) << bad;
    }
}

class AddressSceneTest : public HeadlessFixture {};

TEST_F(AddressSceneTest, PathsWrittenForObjectsFindThemAgainAndHugeIndexesFindNothing) {
    GameObject& row = scene().createObject("Row");
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i)
        cells.push_back(&scene().createObject("Cell", &row));
    // A slash, a space and quotes in one name: path() has to write them so that findByPath() reads
    // a single segment back.
    GameObject& odd = scene().createObject("Odd/Name \"x\"", &row);
    GameObject& hashed = scene().createObject("Tower#7", &row);
    for (GameObject* o : {cells[0], cells[1], cells[2], &odd, &hashed})
        EXPECT_EQ(scene().findByPath(o->path()), o) << o->path();
    // Sibling indexes count from 0 among objects of the same name, so the third Cell is #2 and #3
    // already names nothing.
    EXPECT_EQ(cells[2]->path(), "Row/Cell#2");
    EXPECT_EQ(scene().findByPath("Row/Cell#3"), nullptr);
    EXPECT_EQ(scene().findByPath("Row/Cell#99999999999999999999999999"), nullptr);
    EXPECT_EQ(scene().findByPath("Row#99999999999/Cell"), nullptr);
    // An empty path has no steps to take, so the search ends at the object it began from.
    EXPECT_EQ(row.findByPath(""), &row);
}

} // namespace
} // namespace gh::test
