// The editor's palette and cells: what each palette button chooses, placing buildings,
// waypoints and spawn points by presses, the rotate-or-remove panel, hover tints and clearing
// the board.

#include "EditorFixture.h"

#include "editor/RouteFlagScr.h"

#include <array>
#include <functional>

namespace gh::test {
namespace {

// Adds one small ready-made board to the editor scene. Each test runs on a fresh fixture object,
// so choices, marks and placed pieces do not carry over from one test to another.
class PaletteAndCellTest : public EditorFixture {
protected:
    /// Lays a building on (0,0), a spawn point of route 1 on (1,0) and a waypoint of route 2 on
    /// (2,0).
    void layOutSmallBoard() {
        // Buildings go down first, since a cell that has never held one refuses flags.
        placeAll(&InventoryLevelEditorScr::PurchaseTowerPlacement, {{0, 0}});
        placeAll(&InventoryLevelEditorScr::PurchaseXRoad, {{1, 0}, {2, 0}});
        inventory->PurchaseFirstSpawnPointsForEnemy(1);
        tap(cell(1, 0));
        // The palette is left on waypoints of route 2, and later tests rely on this: a route
        // number that still reads 2 shows that a button was refused.
        inventory->PurchaseWayPointsForEnemy(2);
        tap(cell(2, 0));
    }
};

// The two straight-road buttons each choose the other's prefab: the first gives the second line
// and the second gives the first. The table fixes that crossing, so straightening it on one side
// fails here.
TEST_F(PaletteAndCellTest, EachPaletteButtonChoosesItsTemplateAndTheStraightRoadsAreCrossed) {
    struct Case {
        const char* button;
        void (*press)(InventoryLevelEditorScr&);
        // A pointer to a member lets a row name the template field, which is read from the build
        // state when the row is checked.
        TemplateRef BuildManagerScr::*chosen; // nullptr: nothing
        int route;                            // _wayPointType afterwards
    };
    // The rows share one palette and depend on their order. The route stays 0 until the waypoint
    // row sets 3, the T road keeps that 3, the spawn row sets 2, and choosing nothing clears the
    // template but leaves the 2.
    const Case cases[] = {
        {"tower place", [](InventoryLevelEditorScr& i) { i.PurchaseTowerPlacement(); }, &BuildManagerScr::TowerPlacementPrefab, 0},
        {"first straight road", [](InventoryLevelEditorScr& i) { i.PurchaseFirstLineRoad(); }, &BuildManagerScr::SecondRoadLinePrefab, 0},
        {"second straight road", [](InventoryLevelEditorScr& i) { i.PurchaseSecondLineRoad(); }, &BuildManagerScr::FirstRoadLinePrefab, 0},
        {"corner road", [](InventoryLevelEditorScr& i) { i.PurchaseRotatedRoad(); }, &BuildManagerScr::RotatedRoadPrefab, 0},
        {"T road", [](InventoryLevelEditorScr& i) { i.PurchaseTRoad(); }, &BuildManagerScr::TRoadPrefab, 0},
        {"X road", [](InventoryLevelEditorScr& i) { i.PurchaseXRoad(); }, &BuildManagerScr::XRoadPrefab, 0},
        {"waypoint of route 3", [](InventoryLevelEditorScr& i) { i.PurchaseWayPointsForEnemy(3); }, &BuildManagerScr::WayPointPrefab, 3},
        {"road after a waypoint keeps the route", [](InventoryLevelEditorScr& i) { i.PurchaseTRoad(); }, &BuildManagerScr::TRoadPrefab, 3},
        {"spawn point of route 2", [](InventoryLevelEditorScr& i) { i.PurchaseSecondSpawnPointsForEnemy(2); },
         &BuildManagerScr::SpawnPointPrefab, 2},
        {"nothing", [](InventoryLevelEditorScr& i) { i.PurchaseNull(); }, nullptr, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        k.press(*inventory);
        if (k.chosen)
            EXPECT_EQ(bm->_buildingToBuild, bm->*k.chosen);
        else
            EXPECT_FALSE(bm->_buildingToBuild);
        EXPECT_EQ(bm->_wayPointType, k.route);
    }
}

// A refused spawn button must leave both the template and the route as they were, so the test
// looks at the two together.
TEST_F(PaletteAndCellTest, ASpawnButtonOfARouteWithItsSpawnPointKeepsTheEarlierChoice) {
    layOutSmallBoard();
    ASSERT_TRUE(bm->FirstSpawnPointSpawned);
    inventory->PurchaseRotatedRoad();
    // The route-1 button tests route 1's mark, whatever number it is given.
    inventory->PurchaseFirstSpawnPointsForEnemy(1);
    // Route 1 already has its spawn point, so passing 3 changes nothing and the route is still 2
    // from the small board.
    inventory->PurchaseFirstSpawnPointsForEnemy(3);
    EXPECT_EQ(bm->_buildingToBuild, bm->RotatedRoadPrefab);
    EXPECT_EQ(bm->_wayPointType, 2);
    // The route 3 button is free, so it is accepted, and the route becomes the number passed in,
    // 1, not the button's own 3.
    inventory->PurchaseThirdSpawnPointsForEnemy(1);
    EXPECT_EQ(bm->_buildingToBuild, bm->SpawnPointPrefab);
    EXPECT_EQ(bm->_wayPointType, 1);
}

TEST_F(PaletteAndCellTest, OneCellCarriesABuildingAWaypointOfEachRouteAndASpawnPoint) {
    CellLevelEditorScr& c = cell(3, 1);
    placeAll(&InventoryLevelEditorScr::PurchaseTowerPlacement, {{3, 1}});
    ASSERT_TRUE(c.hasBuilding());
    EXPECT_EQ(c.SelfBuilding->parent(), &c.gameObject());
    EXPECT_TRUE(c.CanSpawnSpawnPoint && c.CanSpawnWayPoint);
    // Flags hang under the route parents and not under the cell, so their world position is
    // compared with the cell's. The two agree because the grid stands at the origin; this cell is
    // at (0.4, 0.2).
    const Vec3 at{c.transform().localPosition().x, c.transform().localPosition().y, 0};

    struct Flag {
        int route;
        float rotation; // world degrees: 25 and 60, or the template's own 10 on route 2
    };
    // All three waypoints go on the same cell, each into the slot of its route number, so a later
    // one must not push out an earlier one. Route 2 shows 10 because the fixture turned the
    // template by that much; routes 1 and 3 replace it.
    for (Flag f : {Flag{1, 25}, Flag{2, 10}, Flag{3, 60}}) {
        SCOPED_TRACE(f.route);
        inventory->PurchaseWayPointsForEnemy(f.route);
        tap(c);
        GameObject* wp = c.SelfFlag[static_cast<size_t>(f.route)].get();
        ASSERT_NE(wp, nullptr);
        // Slots count routes from 1 but the parents are stored from 0, hence the minus one.
        EXPECT_EQ(wp->parent(), routes[f.route - 1]);
        EXPECT_EQ(wp->transform().position(), at);
        EXPECT_FLOAT_EQ(wp->transform().rotation(), f.rotation);
    }
    EXPECT_TRUE(logged("WATPOINT"));

    inventory->PurchaseSecondSpawnPointsForEnemy(2);
    tap(c);
    // A spawn point goes into slot 0 whatever its route, so a cell has room for one.
    GameObject* sp = c.SelfFlag[0].get();
    ASSERT_NE(sp, nullptr);
    // The number in the name is the route less one, so route 2 gives SpawnPoint1.
    EXPECT_EQ(sp->name(), "SpawnPoint1");
    EXPECT_EQ(sp->parent(), spawnParent);
    EXPECT_FLOAT_EQ(sp->transform().rotation(), 10);
    EXPECT_EQ(sp->transform().position(), at);
    EXPECT_TRUE(bm->SecondSpawnPointSpawned);
    EXPECT_TRUE(logged("SPAWNPOINT"));
    EXPECT_TRUE(logged("2"));
    EXPECT_EQ(openPanel(), nullptr) << "flags are placed on a building, not the panel opened";
    EXPECT_TRUE(c.hasBuilding());
}

// Checks that a press on a built cell never builds over it, first with another building chosen and
// then with nothing chosen.
TEST_F(PaletteAndCellTest, ABuildingOrNothingChosenOnABuiltCellOpensThePanelAndKeepsTheBuilding) {
    placeAll(&InventoryLevelEditorScr::PurchaseTowerPlacement, {{0, 0}});
    // Kept as a pointer to compare identity: an equal building put in its place would still fail
    // the check.
    GameObject* first = cell(0, 0).SelfBuilding.get();
    const std::array<std::function<void()>, 2> choices{[&] { inventory->PurchaseXRoad(); }, [&] { inventory->PurchaseNull(); }};
    for (const auto& choose : choices) {
        choose();
        tap(cell(0, 0)); // the press lands on the tower place's own cell, which hands it over
        RotateOrRemoveBuildingScr* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->SelfCellLE.get(), &cell(0, 0));
        EXPECT_EQ(panel->gameObject().parent(), canvas);
        EXPECT_EQ(cell(0, 0).SelfBuilding.get(), first);
        // The panel must be closed in each round, because an open one blocks the press of the next
        // round.
        panel->Cancel();
        frames(1);
        EXPECT_EQ(openPanel(), nullptr);
    }
}

// The right to carry flags comes from having held a building once, not from holding one now. The
// test tries a bare cell, then builds, removes the building and tries again.
TEST_F(PaletteAndCellTest, FlagsGoOnlyOnCellsThatHeldABuildingAndStayPossibleAfterItsRemoval) {
    inventory->PurchaseWayPointsForEnemy(1);
    tap(cell(4, 2));
    inventory->PurchaseFirstSpawnPointsForEnemy(1);
    tap(cell(4, 2));
    EXPECT_EQ(routes[0]->childCount(), 0u);
    EXPECT_EQ(spawnParent->childCount(), 0u);
    // The log is checked as well, so a waypoint that was made and then thrown away would also be
    // noticed.
    EXPECT_FALSE(logged("WATPOINT"));

    placeAll(&InventoryLevelEditorScr::PurchaseTRoad, {{4, 2}});
    inventory->PurchaseNull();
    tap(cell(4, 2));
    ASSERT_NE(openPanel(), nullptr);
    // Removal goes through the panel, as a player would do it, and leaves the cell's flag marks
    // set.
    openPanel()->RemoveBuilding();
    frames(1);
    EXPECT_FALSE(cell(4, 2).hasBuilding());

    inventory->PurchaseWayPointsForEnemy(1);
    tap(cell(4, 2));
    tap(cell(4, 2)); // a second waypoint of the same route on the same cell adds nothing
    EXPECT_EQ(routes[0]->childCount(), 1u);
}

// Follows one panel over a cell with both a building and a spawn point: it holds back other
// presses, survives turning, and closes when the flag is removed.
TEST_F(PaletteAndCellTest, ThePanelBlocksPressesTurnsTheBuildingAndClosesOnItsOtherButtons) {
    layOutSmallBoard();
    inventory->PurchaseNull();
    tap(cell(1, 0));
    RotateOrRemoveBuildingScr* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->RemoveFlagBtn->interactable);

    // A tower place is chosen and the target cell is empty, so the open panel is what stops this
    // press.
    inventory->PurchaseTowerPlacement();
    tap(cell(5, 2));
    EXPECT_FALSE(cell(5, 2).hasBuilding()) << "no press is taken while the panel is open";

    GameObject& building = *cell(1, 0).SelfBuilding.get();
    // Each call adds a quarter turn, and the fourth comes back to 0, not 360.
    for (float expected : {90.f, 180.f, 270.f, 0.f}) {
        panel->RotateBuilding();
        EXPECT_FLOAT_EQ(building.transform().rotation(), expected);
    }
    frames(1);
    EXPECT_EQ(openPanel(), panel) << "turning keeps the panel open";

    panel->RemoveFlag();
    frames(1);
    EXPECT_EQ(openPanel(), nullptr);
    EXPECT_EQ(spawnParent->childCount(), 0u);
    // Removing the spawn point must also free its route's mark, or the palette would go on
    // refusing that button. The building on the cell stays.
    EXPECT_FALSE(bm->FirstSpawnPointSpawned);
    EXPECT_TRUE(cell(1, 0).hasBuilding());
}

// The route to free has to come from the flag being removed. With route 3 chosen and also marked,
// code that used the palette's route would free the wrong mark, and both checks below would fail.
TEST_F(PaletteAndCellTest, RemovingFlagsFreesTheRouteOfTheRemovedSpawnPointNotTheChosenOne) {
    layOutSmallBoard(); // route 1's spawn point on (1, 0)
    inventory->PurchaseThirdSpawnPointsForEnemy(3);
    tap(cell(0, 0));
    ASSERT_TRUE(bm->FirstSpawnPointSpawned && bm->ThirdSpawnPointSpawned);
    inventory->PurchaseWayPointsForEnemy(3); // the palette names route 3
    cell(1, 0).DestroyFlag();
    frames(1);
    EXPECT_FALSE(bm->FirstSpawnPointSpawned);
    EXPECT_TRUE(bm->ThirdSpawnPointSpawned);
    ASSERT_EQ(spawnParent->childCount(), 1u);
    // SpawnPoint2 belongs to route 3, so the right one of the two is left.
    EXPECT_EQ(spawnParent->child(0)->name(), "SpawnPoint2");
    // Route 1 can have its spawn point again; route 3 cannot have a second one.
    inventory->PurchaseFirstSpawnPointsForEnemy(1);
    // The route was 3 before this press, so reading 1 proves that the button was accepted.
    EXPECT_EQ(bm->_wayPointType, 1);
}

// Route 3 is placed before route 1, and the children keep that order. A child's index therefore
// does not tell its route; the name and the turn do.
TEST_F(PaletteAndCellTest, SpawnPointsStandInTheOrderOfPlacementWhateverTheirRoutes) {
    placeAll(&InventoryLevelEditorScr::PurchaseXRoad, {{0, 0}, {1, 0}});
    inventory->PurchaseThirdSpawnPointsForEnemy(3);
    tap(cell(0, 0));
    inventory->PurchaseFirstSpawnPointsForEnemy(1);
    tap(cell(1, 0));
    ASSERT_EQ(spawnParent->childCount(), 2u);
    EXPECT_EQ(spawnParent->child(0)->name(), "SpawnPoint2");
    EXPECT_EQ(spawnParent->child(1)->name(), "SpawnPoint0");
    EXPECT_FLOAT_EQ(spawnParent->child(0)->transform().rotation(), 60);
    EXPECT_FLOAT_EQ(spawnParent->child(1)->transform().rotation(), 25);
}

TEST_F(PaletteAndCellTest, HoverTintsFollowTheChoiceTheBuildingAndTheLock) {
    // A road is used because it has no collider, so the pointer meets the grid cell itself and it
    // is that cell's tint that changes.
    placeAll(&InventoryLevelEditorScr::PurchaseXRoad, {{0, 0}});
    inventory->PurchaseNull();
    CellLevelEditorScr& empty = cell(2, 1);
    hover(empty);
    EXPECT_EQ(tintOf(empty), kBase) << "nothing chosen: no tint";
    hoverAway();

    struct Case {
        const char* what;
        std::function<void()> choose;
        CellLevelEditorScr* cell;
        bool locked;
        Color tint;
    };
    // The first two rows differ in the lock alone, which turns the placing tint into the removal
    // tint. The third gets the removal tint without a lock, because the cell already has a
    // building.
    const Case cases[] = {
        {"road over an empty cell", [&] { inventory->PurchaseTRoad(); }, &empty, false, kCurr},
        {"road over a locked cell", [&] { inventory->PurchaseTRoad(); }, &empty, true, kDestroy},
        {"tower place over a road", [&] { inventory->PurchaseTowerPlacement(); }, &cell(0, 0), false, kDestroy},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.choose();
        // The lock is set before the pointer arrives, so the tint is chosen with the lock already
        // in force.
        k.cell->GameIsStarted = k.locked;
        hover(*k.cell);
        EXPECT_EQ(tintOf(*k.cell), k.tint);
        // Leaving must bring back the base colour, and it also makes the next row start with the
        // pointer entering its cell anew.
        hoverAway();
        EXPECT_EQ(tintOf(*k.cell), kBase);
        k.cell->GameIsStarted = false;
    }
    // With a flag chosen, a built cell shows the removal tint, yet a press there places the flag.
    inventory->PurchaseWayPointsForEnemy(2);
    hover(cell(0, 0));
    EXPECT_EQ(tintOf(cell(0, 0)), kDestroy);
    tap(cell(0, 0));
    EXPECT_EQ(routes[1]->childCount(), 1u);
}

// A tower place is chosen and the cell is empty, so without the lock this tap would build.
TEST_F(PaletteAndCellTest, ALockedCellTakesNoPress) {
    inventory->PurchaseTowerPlacement();
    cell(0, 0).GameIsStarted = true;
    tap(cell(0, 0));
    EXPECT_FALSE(cell(0, 0).hasBuilding());
}

TEST_F(PaletteAndCellTest, ClearingTheBoardRemovesEverythingAndFreesTheSpawnButtons) {
    layOutSmallBoard();
    // Adds to the small board so that there is more to clear: route 3's spawn point shares a cell
    // with a waypoint of route 2, and route 1 gets a waypoint on the tower place.
    inventory->PurchaseThirdSpawnPointsForEnemy(3);
    tap(cell(2, 0));
    inventory->PurchaseWayPointsForEnemy(1);
    tap(cell(0, 0));
    const TemplateRef chosen = bm->_buildingToBuild;

    inventory->RemoveAllBuildings();
    // Removed objects leave the scene when the frame runs, so the counts are taken after it.
    frames(1);
    for (CellLevelEditorScr* c : cells) {
        EXPECT_FALSE(c->hasBuilding());
        for (auto& flag : c->SelfFlag)
            EXPECT_FALSE(flag);
    }
    for (GameObject* p : {routes[0], routes[1], routes[2], spawnParent})
        EXPECT_EQ(p->childCount(), 0u) << p->name();
    EXPECT_FALSE(bm->FirstSpawnPointSpawned || bm->SecondSpawnPointSpawned || bm->ThirdSpawnPointSpawned);
    // Clearing touches the board and not the palette: the waypoint template and route 1, chosen
    // last, are still in force.
    EXPECT_EQ(bm->_buildingToBuild, chosen);
    EXPECT_EQ(bm->_wayPointType, 1);
    EXPECT_TRUE(cell(1, 0).CanSpawnSpawnPoint) << "cells keep their marks";

    const std::array<std::function<void(int)>, 3> buttons{[&](int r) { inventory->PurchaseFirstSpawnPointsForEnemy(r); },
                                                          [&](int r) { inventory->PurchaseSecondSpawnPointsForEnemy(r); },
                                                          [&](int r) { inventory->PurchaseThirdSpawnPointsForEnemy(r); }};
    // Choosing nothing first means that the spawn template can only come from the press under
    // test. All three buttons get route 2, since each tests its own mark and not the number
    // passed.
    for (const auto& press : buttons) {
        inventory->PurchaseNull();
        press(2);
        EXPECT_EQ(bm->_buildingToBuild, bm->SpawnPointPrefab);
    }
}

// The marks are set by hand with no spawn points behind them, so they must be cleared even when
// there is no flag to remove. The empty parents must not cause an error either.
TEST_F(PaletteAndCellTest, ClearingAnEmptyBoardOnlyClearsTheSpawnMarks) {
    bm->FirstSpawnPointSpawned = bm->ThirdSpawnPointSpawned = true;
    inventory->PurchaseWayPointsForEnemy(2);
    inventory->RemoveAllBuildings();
    frames(1);
    EXPECT_FALSE(bm->FirstSpawnPointSpawned || bm->ThirdSpawnPointSpawned);
    EXPECT_EQ(bm->_buildingToBuild, bm->WayPointPrefab);
    EXPECT_EQ(bm->_wayPointType, 2);
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(PaletteAndCellTest, ACellWithoutFlagSlotsGreysTheRemoveFlagButton) {
    placeAll(&InventoryLevelEditorScr::PurchaseXRoad, {{0, 0}});
    // Emptying the list removes the slots themselves, which is different from having slots with no
    // flags in them. It is done before the tap, so the panel opens on a cell without slots.
    cell(0, 0).SelfFlag.clear();
    inventory->PurchaseNull();
    tap(cell(0, 0));
    RotateOrRemoveBuildingScr* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->RemoveFlagBtn->interactable);
    EXPECT_EQ(panel->RemoveFlagBtn->gameObject().getComponent<Image>()->color, RotateOrRemoveBuildingScr::kNoFlagsTint);
    // Removing the building must still work when there are no slots to go through.
    panel->RemoveBuilding();
    frames(1);
    EXPECT_FALSE(cell(0, 0).hasBuilding());
}

// The first build state to wake stays the shared one, so a choice made on the palette keeps
// reaching the cells.
TEST_F(PaletteAndCellTest, ASecondBuildStateDoesNotReplaceTheFirst) {
    GameObject& other = scene().createObject("Other");
    other.addComponent<BuildManagerScr>();
    EXPECT_EQ(BuildManagerScr::Instance.get(), bm);
}

TEST_F(PaletteAndCellTest, PlacedFlagsShowTheirRouteUprightWhateverTheirTurn) {
    SpriteRef pictures[3] = {engine.resources().loadSprite("UI/EditorWaypoint1"), engine.resources().loadSprite("UI/EditorWaypoint2"),
                             engine.resources().loadSprite("UI/EditorWaypoint3")};
    // The templates are changed before anything is placed, because placed flags are made from them
    // and would otherwise lack the picture.
    for (TemplateRef* flag : {&bm->WayPointPrefab, &bm->SpawnPointPrefab}) {
        auto root = std::const_pointer_cast<GameObject>(flag->root);
        auto& look = root->addComponent<RouteFlagScr>();
        look.RouteSprites.assign(std::begin(pictures), std::end(pictures));
        auto child = std::make_unique<GameObject>("Picture");
        auto& renderer = child->addComponent<SpriteRenderer>();
        look.Picture = child->refTo(&renderer);
        // The renderer reference is taken before the child is handed over; the child stays the
        // same object under its new parent.
        root->addChild(std::move(child));
    }
    placeAll(&InventoryLevelEditorScr::PurchaseXRoad, {{0, 0}, {1, 0}});
    inventory->PurchaseWayPointsForEnemy(3);
    tap(cell(0, 0));
    inventory->PurchaseSecondSpawnPointsForEnemy(2);
    tap(cell(1, 0));

    struct Case {
        const char* flag;
        GameObject* object;
        int route;
    };
    // The two flags are turned differently, the waypoint to 60 and the spawn point to the
    // template's 10, so an upright picture cannot come from an unturned parent.
    for (Case k : {Case{"waypoint of route 3", routes[2]->child(0), 3}, Case{"spawn point of route 2", spawnParent->child(0), 2}}) {
        SCOPED_TRACE(k.flag);
        ASSERT_NE(k.object, nullptr);
        auto* look = k.object->getComponent<RouteFlagScr>();
        EXPECT_EQ(look->route(), k.route);
        // Pictures are stored from 0 and routes count from 1, so route 3 shows the third picture
        // at index 2.
        EXPECT_EQ(look->Picture->sprite, pictures[k.route - 1]);
        // This is the picture's world rotation: it must cancel its parent's turn, not merely have
        // none of its own.
        EXPECT_FLOAT_EQ(look->Picture->transform().rotation(), 0);
    }
    EXPECT_FLOAT_EQ(routes[2]->child(0)->transform().rotation(), 60) << "the flag keeps its own turn";
}

} // namespace
} // namespace gh::test
