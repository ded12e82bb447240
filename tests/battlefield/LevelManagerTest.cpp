// The grid built from a level file: which cells are road, where each cell goes, and how a bad
// file stops the build.

#include "battlefield/LevelManager.h"
#include "runtime/Camera.h"
#include "runtime/SpriteRenderer.h"
#include "support/HeadlessFixture.h"
#include "towers/CellScr.h"

#include <limits>
#include <memory>

namespace gh {
namespace {

// Each test takes an inactive LevelManager from the fixture, changes its level number, field size
// or sprites, and then starts it, so the build sees the final values. Level files come from the
// battle folder of the test data, while the camera, sprites and cell template are made in code.
// Results are read back from allCells, indexed by row and then column, from the number of CellScr
// components in the scene, and from the log. The parameterised suite runs these same steps over
// faulty input and checks where the build stopped.
SpriteRef squareSprite(int pixels, const char* name) {
    auto s = std::make_shared<Sprite>();
    s->path = name;
    s->pixelWidth = s->pixelHeight = pixels; // 100 pixels per unit
    return s;
}

class LevelManagerTest : public test::HeadlessFixture {
protected:
    // The camera has to exist before a build, because the grid is laid out from the top-left
    // corner of its view.
    LevelManagerTest() : HeadlessFixture(test::testDataDir() + "/battle") {
        GameObject& cam = scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        cam.transform().setPosition({0, 0, -10});
        cells = &scene().createObject("Cells");

        // The template is held by a shared pointer and not created in the scene, so cellCount()
        // gives 8 for a 4 by 2 field and not 9.
        auto root = std::make_shared<GameObject>("Cell");
        root->addComponent<SpriteRenderer>();
        root->addComponent<CellScr>();
        cellTemplate = TemplateRef{root, "Test/Cell"};
    }

    /// A manager with six different tile sprites of 0.8 units, not yet started.
    LevelManager& manager(int level, int width = 4, int height = 2) {
        GameObject& o = scene().createObject("LevelManager");
        // Switched off before the component is added, so that tests can still change fields such
        // as tileSpr before build() starts it.
        o.setActive(false);
        auto& lm = o.addComponent<LevelManager>();
        lm.whichLevel = level;
        lm.fieldWidth = width;
        lm.fieldHeight = height;
        lm.cellPref = cellTemplate;
        lm.cellParent = cells->ref();
        // A new manager already holds five entries. Without this the sprites below would land at 5
        // to 10 and digits would pick the wrong ones.
        lm.tileSpr.clear();
        // All six share a name and size but are separate objects, so only the pointer tells them
        // apart.
        for (int i = 0; i < 6; ++i)
            lm.tileSpr.push_back(squareSprite(80, "tile"));
        return lm;
    }

    /// Starts the manager (the build runs at its start).
    void build(LevelManager& lm) {
        lm.gameObject().setActive(true);
        frames(1);
    }

    /// The grid as text: '#' road, '.' build, ' ' no cell.
    std::string roadMap(const LevelManager& lm, int width, int height) const {
        // Each row ends in '|', so two rows of four with road in the middle of the second read
        // "....|.##.|". Width and height must fit the cell table, as the indexing is unchecked.
        std::string out;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const GameObject* cell = lm.allCells[static_cast<size_t>(y)][static_cast<size_t>(x)].get();
                out += !cell ? ' ' : (cell->getComponent<CellScr>()->isGround ? '#' : '.');
            }
            out += '|';
        }
        return out;
    }

    size_t cellCount() { return scene().findAll<CellScr>().size(); }

    GameObject* cells = nullptr;
    TemplateRef cellTemplate;
};

TEST_F(LevelManagerTest, FourByTwoExampleGivesEightCellsWithTwoRoadCells) {
    LevelManager& lm = manager(1);
    build(lm);
    EXPECT_EQ(cellCount(), 8u);
    EXPECT_EQ(roadMap(lm, 4, 2), "....|.##.|");
    EXPECT_EQ(errorCount(), 0u);
    // Every cell is a "Cell" under the cell parent, in reading order.
    ASSERT_EQ(cells->childCount(), 8u);
    // Row 1, column 2 of a field four wide is child 1 * 4 + 2 = 6.
    EXPECT_EQ(lm.allCells[1][2].get(), cells->child(6));
    EXPECT_EQ(cells->child(6)->path(), "Cells/Cell#6");
}

TEST_F(LevelManagerTest, LineBreaksOfEveryKindAndIgnoredExtraTextGiveTheSameGrid) {
    // 1: one line; 2: LF; 3: CR LF; 4: CR; 5: longer rows and more rows than the field.
    for (int level : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE("Level" + std::to_string(level) + "Ground");
        // The new scene drops the previous pass's objects, so the camera and the cell parent are
        // made again and the cells pointer is renewed. The log is cleared too, so errors are
        // counted for one level at a time.
        engine.newEmptyScene();
        GameObject& cam = scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        cells = &scene().createObject("Cells");
        log.clear();
        LevelManager& lm = manager(level);
        build(lm);
        EXPECT_EQ(roadMap(lm, 4, 2), "....|.##.|");
        EXPECT_EQ(cellCount(), 8u);
        EXPECT_EQ(errorCount(), 0u);
    }
}

TEST_F(LevelManagerTest, CellsStartAtTheScreensTopLeftCornerAndStepByTheirSpriteSize) {
    LevelManager& lm = manager(1);
    build(lm);
    // 1920 x 1080 pixels, orthographic size 5.4: the top-left corner is (-9.6, 5.4).
    Vec3 first = lm.allCells[0][0]->transform().position();
    // Column 3, row 1 with 0.8 unit tiles: x is -9.6 + 2.4 = -7.2 and y is 5.4 - 0.8 = 4.6.
    Vec3 last = lm.allCells[1][3]->transform().position();
    EXPECT_NEAR(first.x, -9.6f, 1e-4);
    EXPECT_NEAR(first.y, 5.4f, 1e-4);
    EXPECT_NEAR(last.x, -9.6f + 3 * 0.8f, 1e-4);
    EXPECT_NEAR(last.y, 5.4f - 0.8f, 1e-4);
    EXPECT_EQ(last.z, 0.f);
}

TEST_F(LevelManagerTest, TilesOfTwoSizesGiveAnIrregularLayout) {
    LevelManager& lm = manager(1);
    lm.tileSpr[1] = squareSprite(160, "big road"); // 1.6 units: the two road cells of row 1
    build(lm);
    auto at = [&](int x, int y) { return lm.allCells[static_cast<size_t>(y)][static_cast<size_t>(x)]->transform().position(); };
    // Each cell is offset by its own width and height times its column and row.
    EXPECT_NEAR(at(1, 1).x, -9.6f + 1.6f, 1e-4);
    EXPECT_NEAR(at(1, 1).y, 5.4f - 1.6f, 1e-4);
    // The large tile in column 2 starts at 2 * 1.6 = 3.2 units, the small one in column 3 at 3 *
    // 0.8 = 2.4, so the later cell lies to the left of the earlier one.
    EXPECT_NEAR(at(2, 1).x, -9.6f + 3.2f, 1e-4);
    EXPECT_NEAR(at(3, 1).x, -9.6f + 2.4f, 1e-4);
    EXPECT_NEAR(at(3, 1).y, 5.4f - 0.8f, 1e-4);
    EXPECT_EQ(lm.allCells[1][1]->getComponent<SpriteRenderer>()->sprite, lm.tileSpr[1]);
}

TEST_F(LevelManagerTest, RoadIsDecidedBySpriteIdentityNotByDigit) {
    LevelManager& lm = manager(13);                 // rows 0670 and 7600
    // After these changes 0 and 7 point at road sprites and 6 at one of its own, so 0670 reads
    // "#.##" and 7600 reads "#.##". The two sprites added below must become entries 6 and 7, which
    // relies on manager() having supplied exactly six.
    lm.tileSpr[0] = lm.tileSpr[4];                  // a build digit drawn with a road sprite
    lm.tileSpr.push_back(squareSprite(80, "tile")); // 6: looks like a road sprite, is another one
    lm.tileSpr.push_back(lm.tileSpr[2]);            // 7: shares road sprite 2
    build(lm);
    EXPECT_EQ(roadMap(lm, 4, 2), "#.##|#.##|");
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(LevelManagerTest, IncrementLevelChangesNoCellAndTheNextBuildLaysNewCellsOverTheOld) {
    LevelManager& lm = manager(9); // all build cells
    build(lm);
    // This pointer stays usable after the second build, because that build adds cells and destroys
    // none.
    GameObject* oldCell = lm.allCells[0][0].get();
    lm.IncrementLevel();
    EXPECT_EQ(lm.whichLevel, 10);
    EXPECT_EQ(cellCount(), 8u);
    EXPECT_EQ(lm.allCells[0][0].get(), oldCell);

    // Called directly, since the start that ran the first build does not come again. The count
    // goes from 8 to 16, and allCells then refers to the new cells.
    lm.CreateLevel(); // level 10: all road cells
    frames(1);
    EXPECT_EQ(cellCount(), 16u);
    EXPECT_EQ(roadMap(lm, 4, 2), "####|####|");
    EXPECT_FALSE(oldCell->getComponent<CellScr>()->isGround);
    EXPECT_EQ(oldCell->transform().position(), lm.allCells[0][0]->transform().position());
}

TEST_F(LevelManagerTest, IncrementLevelAtTheLargestLevelNumberKeepsItWithOneError) {
    LevelManager& lm = manager(std::numeric_limits<int>::max());
    // One more than the largest int would overflow. The manager is never started here, so the
    // single error comes from this call.
    lm.IncrementLevel();
    EXPECT_EQ(lm.whichLevel, std::numeric_limits<int>::max());
    EXPECT_EQ(errorCount(), 1u);
}

TEST_F(LevelManagerTest, ACellTableGivenTooSmallIsFilledOutBeforeCellsGoIn) {
    LevelManager& lm = manager(1);
    // One row of one entry, too small even for a 4 by 2 field. The build widens row 0 and adds the
    // others up to the full 13 by 22, not just to the size of the field.
    lm.allCells = {std::vector<Ref<GameObject>>(1)};
    build(lm);
    ASSERT_EQ(lm.allCells.size(), 13u);
    EXPECT_EQ(lm.allCells[0].size(), 22u);
    EXPECT_EQ(lm.allCells[1].size(), 22u);
    EXPECT_EQ(roadMap(lm, 4, 2), "....|.##.|");
}

TEST_F(LevelManagerTest, AFieldLargerThanTheTableIsCutWithOneErrorNamingTheLevel) {
    LevelManager& lm = manager(11, 30, 2);
    build(lm);
    // 30 columns are cut to the table's 22, so two rows give 44 cells and column 21 is the last.
    // The cut is reported once, not for each lost cell.
    EXPECT_EQ(cellCount(), 44u);
    EXPECT_EQ(errorCount(), 1u);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find("Level11Ground"), std::string::npos);
    EXPECT_NE(lm.allCells[1][21].get(), nullptr);
}

struct BadFile {
    const char* name;
    int level;
    int width, height;
    size_t sprites;     // tile sprites given
    const char* where;  // expected in the error line
    size_t cellsBefore; // cells made before the stop
};

class LevelManagerBadFileTest : public LevelManagerTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(LevelManagerBadFileTest, BuildStopsAtTheBadCellKeepingTheCellsBeforeIt) {
    const BadFile& c = GetParam();
    LevelManager& lm = manager(c.level, c.width, c.height);
    // Keeps the first entries, so a count of 6 changes nothing and 5 removes the last sprite.
    lm.tileSpr.resize(c.sprites);
    build(lm);
    // The build goes row by row, so the count is row * width + column of the bad cell: row 1,
    // column 2 at width 4 leaves 6.
    EXPECT_EQ(cellCount(), c.cellsBefore);
    ASSERT_GE(errorCount(), 1u);
    EXPECT_NE(log.lines().back().text.find(c.where), std::string::npos) << log.lines().back().text;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, LevelManagerBadFileTest,
                         ::testing::Values(BadFile{"NotADigit", 6, 4, 2, 6, "Level6Ground row 0, column 2", 2},
                                           BadFile{"ShortRow", 7, 4, 2, 6, "Level7Ground row 1, column 2", 6},
                                           BadFile{"TooFewRows", 1, 4, 3, 6, "Level1Ground row 2, column 0", 8},
                                           BadFile{"DigitWithoutSprite", 8, 4, 2, 6, "Level8Ground row 0, column 1", 1},
                                           BadFile{"NoSixthSpriteToTestAgainst", 1, 4, 2, 5, "Level1Ground row 0, column 0", 0},
                                           BadFile{"MissingFile", 99, 4, 2, 6, "Level99Ground not found", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelManagerTest, FewerThanSixSpritesStillBuildWhileEveryRoadTestEndsEarly) {
    LevelManager& lm = manager(10); // all digits 1: found at entry 1
    // Entries 0 and 1 remain. A digit 1 matches at entry 1 and the missing sprites are never
    // reached, unlike the digit 0 in NoSixthSpriteToTestAgainst, which matches no earlier entry.
    lm.tileSpr.resize(2);
    build(lm);
    EXPECT_EQ(roadMap(lm, 4, 2), "####|####|");
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(LevelManagerTest, LevelTextIsSplitAtEveryBangWithTheLastRowEmpty) {
    LevelManager& lm = manager(3);
    // The argument picks the file, whatever whichLevel says. A bang after the last row leaves an
    // empty string at the end; level 12 has no bang and gives one row, and a missing file gives no
    // rows at all.
    EXPECT_EQ(lm.LoadLevelText(3), (std::vector<std::string>{"0000", "0110", ""}));
    EXPECT_EQ(lm.LoadLevelText(12), (std::vector<std::string>{"0000"}));
    EXPECT_TRUE(lm.LoadLevelText(99).empty());
}

TEST_F(LevelManagerTest, TheCellTableStartsEmptyAtThirteenByTwentyTwo) {
    // No object, scene or start is involved, so the table's size comes from construction alone.
    LevelManager lm;
    ASSERT_EQ(lm.allCells.size(), 13u);
    for (auto& row : lm.allCells) {
        ASSERT_EQ(row.size(), 22u);
        for (auto& cell : row)
            EXPECT_FALSE(cell);
    }
    EXPECT_EQ(lm.tileSpr.size(), 5u);
}

} // namespace
} // namespace gh
