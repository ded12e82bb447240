// Build cells: hover tints, taps that open the shop or the tower panel, builds, refunds and
// upgrades.

#include "TowersFixture.h"

#include "core/PrefKeys.h"
#include "enemies/MTFbtnScr.h"
#include "runtime/Engine.h"

namespace gh::test {
namespace {

using namespace TowerType;

// Plays build cells with the pointer and with direct calls, then reads the results from the cell's
// tint, the open shop or panel, the log, and the money and tokens held by gm. Each test makes its
// cells, calls begin() and only then acts. IsShopping marks the cell the shop was opened for;
// TowerParent, SelfTower and mtfMon point to what a build placed. The cell's own state changes at
// once, while destroyed objects are checked a frame later, so the tests call frames(1) in between.
class CellTest : public TowersFixture {};

TEST_F(CellTest, RoadCellNeverLightsUpNorOpensAnything) {
    CellScr& road = makeCell({0, 0, 0}, true);
    begin();
    hover(road);
    EXPECT_EQ(tintOf(road), kBase);
    tap(road);
    EXPECT_EQ(tintOf(road), kBase);
    EXPECT_EQ(openShop(), nullptr);
    EXPECT_FALSE(road.IsShopping);
}

TEST_F(CellTest, HoverTintsEmptyCellCurrAndTowerCellDestroyAndLeavingRestoresBase) {
    CellScr& empty = makeCell({0, 0, 0});
    CellScr& withTower = makeCell({2, 0, 0});
    begin();
    build(withTower, SMG_TOWER);

    hover(empty);
    EXPECT_EQ(tintOf(empty), kCurr);
    // The pointer goes straight from one cell to the other, so this single move has to restore the
    // first cell as well as light the second.
    hover(withTower);
    EXPECT_EQ(tintOf(empty), kBase);
    EXPECT_EQ(tintOf(withTower), kDestroy);
    hoverAway();
    EXPECT_EQ(tintOf(withTower), kBase);
}

TEST_F(CellTest, WhileTheShopIsOpenOtherCellsStayDarkAndItsOwnCellStaysLit) {
    CellScr& a = makeCell({0, 0, 0});
    CellScr& b = makeCell({2, 0, 0});
    CellScr& c = makeCell({4, 0, 0});
    begin();
    hover(c); // lit before the shop opens
    tap(a);
    ASSERT_NE(openShop(), nullptr);
    EXPECT_TRUE(a.IsShopping);
    EXPECT_EQ(tintOf(a), kCurr);

    // The shop belongs to a, so b must not light up, and a must not lose its highlight although
    // the pointer is no longer on it.
    hover(b);
    EXPECT_EQ(tintOf(b), kBase);
    EXPECT_EQ(tintOf(a), kCurr) << "leaving the shopping cell keeps its highlight";
    // c was lit before the shop opened. Passing over it again and leaving must not bring that tint
    // back.
    hover(c);
    hoverAway();
    EXPECT_EQ(tintOf(c), kBase);
}

TEST_F(CellTest, TappingAnEmptyCellOpensExactlyOneShopAndFurtherTapsDoNothing) {
    // Away from the middle of the screen, where the shop lies.
    CellScr& a = makeCell({-8, 4.4f, 0});
    CellScr& b = makeCell({-6.4f, 4.4f, 0});
    begin();
    tap(a);
    ASSERT_EQ(live<ShopScr>().size(), 1u);
    EXPECT_EQ(openShop()->selfCell.get(), &a);
    EXPECT_EQ(openShop()->gameObject().parent(), scene().find("Canvas"));
    // Covers both ways to a second shop: the cell that is already shopping and a different empty
    // one.
    tap(a);
    tap(b);
    EXPECT_EQ(live<ShopScr>().size(), 1u);
    EXPECT_FALSE(b.IsShopping);
}

TEST_F(CellTest, TapsAreIgnoredWhilePausedLostWonOrOverTheUi) {
    CellScr& cell = makeCell({0, 0, 0});
    GameObject& lost = scene().createObject("GameOver");
    GameObject& won = scene().createObject("Win");
    begin();
    gm->gameoverMenu = lost.ref();
    gm->winMenu = won.ref();
    struct Case {
        const char* state;
        bool paused, lostShown, wonShown;
    };
    // The lost and won cases leave gameIsPaused false, so the visible menu alone has to stop the
    // cell.
    for (Case k : {Case{"paused", true, false, false}, Case{"lost, time running again", false, true, false},
                   Case{"won, time running again", false, false, true}}) {
        SCOPED_TRACE(k.state);
        gm->gameIsPaused = k.paused;
        lost.setActive(k.lostShown);
        won.setActive(k.wonShown);
        hover(cell);
        tap(cell);
        EXPECT_EQ(tintOf(cell), kBase);
        EXPECT_EQ(openShop(), nullptr);
        // Takes the pointer off the cell so that the next case starts with a fresh hover.
        hoverAway();
    }
    // Lifts all three states, leaving the cover below as the only thing that can stop the tap.
    gm->gameIsPaused = false;
    lost.setActive(false);
    won.setActive(false);

    // A UI element over the cell takes the tap.
    GameObject& cover = scene().createObject("Cover", scene().find("Canvas"));
    auto& rt = cover.addComponent<RectTransform>();
    // Anchors from 0 to 1 with no extra size stretch the cover over its whole parent, so it lies
    // above the cell wherever that is on screen.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    cover.addComponent<Image>();
    tap(cell);
    EXPECT_EQ(openShop(), nullptr);
    scene().destroy(cover);
    frames(1);
    // The same tap now works, which shows that the refusals above came from the states and the
    // cover and not from a cell that could never open a shop.
    tap(cell);
    EXPECT_NE(openShop(), nullptr);
}

TEST_F(CellTest, AnEditorCellOpensNothing) {
    CellScr& cell = makeCell({0, 0, 0});
    // The flag alone makes the difference: an otherwise identical empty cell opens the shop when
    // tapped.
    cell.IsLevelEditor = true;
    begin();
    tap(cell);
    EXPECT_EQ(openShop(), nullptr);
    EXPECT_EQ(tintOf(cell), kBase);
}

TEST_F(CellTest, TappingACellWithATowerShowsItsRangeAndOpensThePanel) {
    CellScr& cell = makeCell({0, 0, 0});
    begin();
    TowerScr& tower = build(cell, SMG_TOWER);
    ASSERT_TRUE(tower.spriteOfRange);
    // The range starts hidden; otherwise the check after the tap would prove nothing.
    EXPECT_FALSE(tower.spriteOfRange->activeSelf());
    tap(cell);
    EXPECT_TRUE(tower.spriteOfRange->activeSelf());
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_EQ(openPanel()->selfCell.get(), &cell);
    // A cell with a tower opens the panel instead of the shop, and IsShopping stays false because
    // it stands for the shop only.
    EXPECT_EQ(openShop(), nullptr);
    EXPECT_FALSE(cell.IsShopping);
}

TEST_F(CellTest, BuildPlacesTheTowerOnTheCellAndClosesTheShop) {
    CellScr& cell = makeCell({1.6f, -0.8f, 0});
    begin();
    tap(cell);
    ASSERT_NE(openShop(), nullptr);
    // Called on the cell while its shop is still open, so closing the shop is part of building.
    cell.BuildTower(catalogue->AllTowers[GL_TOWER]);
    EXPECT_TRUE(logged("BUILDED"));
    // The tower hangs two levels down, cell to TowerParent to tower, which gives a squad of
    // several members one common container.
    ASSERT_TRUE(cell.TowerParent);
    EXPECT_EQ(cell.TowerParent->name(), "TowerParent");
    EXPECT_EQ(cell.TowerParent->parent(), &cell.gameObject());
    ASSERT_TRUE(cell.SelfTower);
    EXPECT_EQ(cell.SelfTower->parent(), cell.TowerParent.get());
    EXPECT_NEAR(cell.SelfTower->transform().position().x, 1.6f, 1e-5f);
    EXPECT_NEAR(cell.SelfTower->transform().position().y, -0.8f, 1e-5f);
    EXPECT_EQ(cell.SelfTower->getComponent<TowerScr>()->selfType, GL_TOWER);
    EXPECT_FALSE(cell.IsShopping);
    EXPECT_EQ(tintOf(cell), kBase);
    // IsShopping and the tint were already reset above; the shop object itself is looked for only
    // after a frame.
    frames(1);
    EXPECT_EQ(openShop(), nullptr);
    EXPECT_EQ(cell.SelfTower->tag(), "Tower");
}

TEST_F(CellTest, RemovalRefundsByTheTowersKind) {
    struct Case {
        int type;
        int energyBack;
        int tokensBack;
    };
    // Makes the MTF_UNIT case a squad of three. Its 50 back is for the whole squad, not for each
    // member.
    prefs.setInt(PrefKeys::CountOfBarrels, 3);
    CellScr& cell = makeCell({0, 0, 0});
    begin();
    for (Case k : {Case{SMG_TOWER, 50, 0}, Case{GL_TOWER, 100, 0}, Case{VRK_489, 0, 1}, Case{MTF_UNIT, 50, 0}, Case{TESLA_TOWER, 200, 0}}) {
        SCOPED_TRACE(k.type);
        gm->GameMoney = 0;
        gm->vrk489Token = 0;
        // Starts false only for MTF_UNIT, so the check after removal shows that taking the unit
        // away allows a new one. The other kinds must leave it true.
        gm->CanSpawnMTF = k.type != MTF_UNIT;
        build(cell, k.type);
        // Taken before the removal, because the cell is emptied at once and could no longer lead
        // to these objects. Both turn false when their objects are gone.
        Ref<GameObject> parent = cell.TowerParent;
        Ref<GameObject> monitor = cell.mtfMon;
        EXPECT_EQ(static_cast<bool>(monitor), k.type == MTF_UNIT);

        cell.DestroyTower();
        EXPECT_EQ(gm->GameMoney, k.energyBack);
        EXPECT_EQ(gm->vrk489Token, k.tokensBack);
        EXPECT_TRUE(gm->CanSpawnMTF);
        EXPECT_FALSE(cell.hasTower()) << "the cell is empty at once";
        frames(1);
        EXPECT_FALSE(parent) << "the tower and its container are gone";
        EXPECT_FALSE(monitor);
    }
}

TEST_F(CellTest, ResponseUnitSquadStandsInTheLayoutOfItsSize) {
    struct Case {
        int size;
        std::vector<Vec2> offsets;
        int falseLines;
    };
    // Offsets are from the cell's centre, in order of placing: with nine members the first stands
    // at -2.4 + 0.2 = -2.2 across and 1.6 up. The last one is at the centre in every case. Size 2
    // has no layout of its own, so both members share the centre. falseLines is the number of
    // "false" log lines: none for nine, one per member for the other sizes here.
    const std::vector<Case> cases = {
        {9, {{0.2f, 0}, {0.2f, -0.2f}, {0, -0.2f}, {-0.2f, -0.2f}, {-0.2f, 0}, {-0.2f, 0.2f}, {0, 0.2f}, {0.2f, 0.2f}, {0, 0}}, 0},
        {5, {{0.2f, -0.2f}, {-0.2f, 0.2f}, {-0.2f, -0.2f}, {0.2f, 0.2f}, {0, 0}}, 5},
        {3, {{0.2f, -0.2f}, {-0.2f, -0.2f}, {0, 0}}, 3},
        {1, {{0, 0}}, 1},
        {2, {{0, 0}, {0, 0}}, 2},
    };
    const Vec3 at{-2.4f, 1.6f, 0};
    CellScr& cell = makeCell(at);
    begin();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        // The log lines are counted per squad, so those of the previous size must go first.
        log.clear();
        prefs.setInt(PrefKeys::CountOfBarrels, k.size);
        cell.BuildTower(catalogue->AllTowers[MTF_UNIT]);
        ASSERT_TRUE(cell.TowerParent);
        ASSERT_EQ(cell.TowerParent->childCount(), k.offsets.size());
        for (size_t i = 0; i < k.offsets.size(); ++i) {
            Vec3 p = cell.TowerParent->child(i)->transform().position();
            EXPECT_NEAR(p.x, at.x + k.offsets[i].x, 1e-5f) << "member " << i;
            EXPECT_NEAR(p.y, at.y + k.offsets[i].y, 1e-5f) << "member " << i;
        }
        EXPECT_EQ(cell.SelfTower.get(), cell.TowerParent->child(k.offsets.size() - 1)) << "the last member is the cell's tower";
        size_t falseCount = 0, trueCount = 0;
        for (auto& line : log.lines()) {
            falseCount += line.text == "false";
            trueCount += line.text == "true1";
        }
        EXPECT_EQ(trueCount, k.offsets.size());
        EXPECT_EQ(falseCount, static_cast<size_t>(k.falseLines));
        ASSERT_TRUE(cell.mtfMon);
        EXPECT_EQ(cell.mtfMon->parent(), scene().find("Canvas"));
        frames(1);
        EXPECT_EQ(live<MTFScr>().size(), k.offsets.size()) << "every member walks as a member of the unit";
        cell.DestroyTower();
        // Lets the removed squad disappear; its members would otherwise be counted with the next
        // size.
        frames(1);
    }
}

TEST_F(CellTest, AStoredSquadBeyondTheLargestUnitPlacesTheLargestSquadWithOneLogLine) {
    CellScr& cell = makeCell({0, 0, 0});
    begin();
    // 10 is the first size over the limit and 2147483647 the largest int. Both must end as nine
    // members, without a loop that runs to the stored number.
    for (int stored : {10, 2147483647}) {
        SCOPED_TRACE(stored);
        log.clear();
        prefs.setInt(PrefKeys::CountOfBarrels, stored);
        cell.BuildTower(catalogue->AllTowers[MTF_UNIT]);
        ASSERT_TRUE(cell.TowerParent);
        EXPECT_EQ(cell.TowerParent->childCount(), 9u);
        EXPECT_TRUE(logged("TOWERS: " + cell.gameObject().logBracket() + " stored squad size " + std::to_string(stored) +
                           " is beyond the largest unit's 9; 9 placed"));
        // One error for the whole squad, not one for each member left out.
        EXPECT_EQ(errorCount(), 1u);
        cell.DestroyTower();
        frames(1);
    }
}

TEST_F(CellTest, ResponseUnitWithoutMembersIsOnlyItsMonitor) {
    prefs.setInt(PrefKeys::CountOfBarrels, 0);
    CellScr& cell = makeCell({0, 0, 0});
    begin();
    cell.BuildTower(catalogue->AllTowers[MTF_UNIT]);
    // The container exists but is empty, so the cell counts as having no tower even though the
    // monitor was placed.
    EXPECT_FALSE(cell.hasTower());
    EXPECT_TRUE(cell.mtfMon);
    EXPECT_EQ(cell.TowerParent->childCount(), 0u);
}

TEST_F(CellTest, MonitorSendButtonSendsTheFirstMember) {
    prefs.setInt(PrefKeys::CountOfBarrels, 3);
    CellScr& cell = makeCell({0, 0, 0});
    begin();
    cell.BuildTower(catalogue->AllTowers[MTF_UNIT]);
    frames(1);
    auto* button = cell.mtfMon->getComponentInChildren<MTFbtnScr>();
    ASSERT_NE(button, nullptr);
    MTFScr* first = cell.TowerParent->child(0)->getComponent<MTFScr>();
    ASSERT_NE(first, nullptr);
    click(*button);
    // GetStartPos turns false on the member that was sent. The second still has it true, so one
    // click sends one member.
    EXPECT_FALSE(first->GetStartPos);
    EXPECT_TRUE(cell.TowerParent->child(1)->getComponent<MTFScr>()->GetStartPos);
}

TEST_F(CellTest, UpgradeCostsExactlyHalfThePrice) {
    struct Case {
        int energy;
        bool upgraded;
        int left;
    };
    // The upgrade costs 50: exactly 50 is enough and leaves 0, 49 is one short and stays
    // untouched, 120 leaves 70.
    for (Case k : {Case{50, true, 0}, Case{49, false, 49}, Case{120, true, 70}}) {
        SCOPED_TRACE(k.energy);
        // Each case gets a new cell and tower, because a tower that is already upgraded would
        // refuse whatever the money.
        CellScr& cell = makeCell({0, 0, 0});
        begin();
        TowerScr& tower = build(cell, SMG_TOWER);
        gm->GameMoney = k.energy;
        log.clear();
        cell.UpgradeTower();
        EXPECT_EQ(tower.upgradeCount, k.upgraded ? 1 : 0);
        EXPECT_EQ(gm->GameMoney, k.left);
        EXPECT_EQ(logged("UPGRADE"), k.upgraded);
        cell.DestroyTower();
        scene().destroy(cell.gameObject());
        frames(1);
    }
}

TEST_F(CellTest, AnUpgradedTowerIsNotChargedAgain) {
    CellScr& cell = makeCell({0, 0, 0});
    begin(200);
    TowerScr& tower = build(cell, SMG_TOWER);
    cell.UpgradeTower();
    cell.UpgradeTower();
    EXPECT_EQ(tower.upgradeCount, 1);
    // 200 - 50 = 150: only the first call is paid for. A second charge would leave 100.
    EXPECT_EQ(gm->GameMoney, 150);
}

TEST_F(CellTest, MissingTemplatesAreLoggedAndLeaveTheCellUsable) {
    CellScr& cell = makeCell({0, 0, 0});
    cell.ShopPref = {};
    begin();
    tap(cell);
    EXPECT_EQ(openShop(), nullptr);
    // IsShopping must not stay set when no shop appeared, or the cell would be marked as shopping
    // with nothing to close.
    EXPECT_FALSE(cell.IsShopping);
    EXPECT_TRUE(logged("TOWERS: [Test / Cell0] CellScr.ShopPref is not set"));
    // Now the template is back but the Canvas is inactive. The result must be the same: no shop,
    // and a cell that is not marked as shopping.
    scene().find("Canvas")->setActive(false);
    cell.ShopPref = engine.resources().loadTemplate("Prefabs/Shop");
    tap(cell);
    EXPECT_EQ(openShop(), nullptr);
    EXPECT_FALSE(cell.IsShopping);
}

} // namespace
} // namespace gh::test
