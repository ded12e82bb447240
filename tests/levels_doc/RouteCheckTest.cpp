// The route check and the route tracer on small boards drawn as text: where enemies walking
// straight lines between their waypoints leave the road, and the waypoints a road's bends ask for.

#include "editor/RouteCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace gh::test {
namespace {

/// A board drawn with box-drawing characters, one a cell ('.' nothing, 'o' a tower place), with
/// these spawn points (route 1 on the top-left cell unless told otherwise).
LevelDocument board(std::vector<std::u32string> rows, std::vector<LevelSpawnPoint> spawns = {{1, {0, 0}}}) {
    // Maps a drawn character to a piece and its turn in degrees. Turns run anticlockwise: the
    // corner that opens down and right at 0 opens up and right at 90.
    static const std::map<char32_t, std::pair<PieceKind, int>> pieces = {
        {U'─', {PieceKind::FirstRoadLine, 0}}, {U'│', {PieceKind::SecondRoadLine, 0}}, {U'┌', {PieceKind::RotatedRoad, 0}},
        {U'└', {PieceKind::RotatedRoad, 90}},  {U'┘', {PieceKind::RotatedRoad, 180}},  {U'┐', {PieceKind::RotatedRoad, 270}},
        {U'┬', {PieceKind::TRoad, 0}},         {U'├', {PieceKind::TRoad, 90}},         {U'┴', {PieceKind::TRoad, 180}},
        {U'┤', {PieceKind::TRoad, 270}},       {U'┼', {PieceKind::XRoad, 0}},          {U'o', {PieceKind::TowerPlace, 0}}};
    LevelDocument l;
    l.rows = static_cast<int>(rows.size());
    // The first row sets the width, so at least one row is needed. A later row that is shorter
    // makes at() throw instead of reading past its end.
    l.cols = static_cast<int>(rows.front().size());
    // A character that is not in the table, such as '.', adds no building and leaves the cell as
    // grass.
    for (int row = 0; row < l.rows; ++row)
        for (int col = 0; col < l.cols; ++col)
            if (auto it = pieces.find(rows[static_cast<size_t>(row)].at(static_cast<size_t>(col))); it != pieces.end())
                l.buildings.push_back({{col, row}, it->second.first, it->second.second});
    l.spawnPoints = std::move(spawns);
    l.waves.resize(1);
    return l;
}

TEST(RoadSides, EachPieceOpensWhereItsPictureRunsAndTurnsWithIt) {
    using namespace Side;
    EXPECT_EQ(roadSides(PieceKind::FirstRoadLine, 0), Left | Right);
    EXPECT_EQ(roadSides(PieceKind::FirstRoadLine, 90), Up | Down);
    // A half turn of a straight piece opens the same two sides as no turn.
    EXPECT_EQ(roadSides(PieceKind::SecondRoadLine, 180), Up | Down);
    EXPECT_EQ(roadSides(PieceKind::RotatedRoad, 0), Down | Right);
    EXPECT_EQ(roadSides(PieceKind::RotatedRoad, 90), Up | Right) << "a quarter turn takes the right side up";
    // Three quarter turns anticlockwise take down to left and right to down.
    EXPECT_EQ(roadSides(PieceKind::RotatedRoad, 270), Down | Left);
    // Unturned, this piece opens left, right and down; the half turn swaps down for up.
    EXPECT_EQ(roadSides(PieceKind::TRoad, 180), Left | Right | Up);
    EXPECT_EQ(roadSides(PieceKind::XRoad, 90), Up | Right | Down | Left);
    EXPECT_EQ(roadSides(PieceKind::TowerPlace, 0), 0u);
}

TEST(RouteLeaks, AStraightStretchOverJoinedPiecesStaysOnTheRoad) {
    LevelDocument l = board({U"────┐.", //
                             U"....│.", //
                             U"....└─"});
    // The spawn point (0, 0) is the start of the first stretch. With a waypoint on both bends, all
    // three stretches run along the middle of the road.
    l.waypoints[0] = {{4, 0}, {4, 2}, {5, 2}};
    EXPECT_TRUE(findRouteLeaks(l).empty());
}

TEST(RouteLeaks, EachStretchThatLeavesTheRoadNamesItsRouteItsEndsAndTheCellsOffTheRoad) {
    struct Case {
        const char* what;
        std::vector<std::u32string> rows;
        std::vector<CellPos> waypoints;
        std::vector<RouteLeak> leaks;
    };
    // The check follows the straight line from cell to cell. In the stair, the line from (0, 0) to
    // (2, 1) passes (1, 0) and (1, 1), and the pieces join at each step, so nothing leaks. In the
    // first case (1, 0) is listed although it is road, because the line leaves it through a side
    // that does not open. Two parallel roads leak for the same reason.
    const Case cases[] = {
        {"a bend with no waypoint on it: off the pieces' roads and across the grass",
         {U"───┐", U"...│", U"...│"},
         {{3, 2}},
         {{1, {0, 0}, {3, 2}, {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}}}}},
        {"a corner cut exactly through a point: the two cells at the corner",
         {U"─┐", U".└"},
         {{1, 1}},
         {{1, {0, 0}, {1, 1}, {{1, 0}, {0, 1}}}}},
        {"a stair of joined bends is walked on the road", {U"─┐.", U".└─"}, {{2, 1}}, {}},
        {"two roads side by side: the stretch from one to the other crosses their sides",
         {U"────", U"────"},
         {{3, 0}, {3, 1}},
         {{1, {3, 0}, {3, 1}, {{3, 0}, {3, 1}}}}},
        {"a tower place in the way, and a waypoint on grass", {U"──o─.."}, {{5, 0}}, {{1, {0, 0}, {5, 0}, {{2, 0}, {4, 0}, {5, 0}}}}},
        {"no waypoints, no stretch", {U"────"}, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LevelDocument l = board(k.rows);
        // Index 0 belongs to route 1, the one whose spawn point the drawing helper adds by
        // default.
        l.waypoints[0] = k.waypoints;
        EXPECT_EQ(findRouteLeaks(l), k.leaks);
    }
    // Route 1 runs along the unbroken upper row and route 2 along the lower one with a gap at (1,
    // 1), so the single leak must carry route number 2.
    LevelDocument second = board({U"────", U"─.──"}, {{1, {0, 0}}, {2, {0, 1}}});
    second.waypoints[0] = {{3, 0}};
    second.waypoints[1] = {{3, 1}};
    // The size is asserted first, because front() on an empty list is undefined.
    ASSERT_EQ(findRouteLeaks(second).size(), 1u);
    EXPECT_EQ(findRouteLeaks(second).front(), (RouteLeak{2, {0, 1}, {3, 1}, {{1, 1}}}));
}

TEST(RouteLeaks, TheLineForThePlayerNamesThreeCellsAndCountsTheRest) {
    const RouteLeak leak{2, {1, 3}, {8, 9}, {{2, 4}, {3, 4}, {3, 5}, {4, 5}, {5, 6}}};
    // Five cells are off the road: three are named and the other two counted. The flag picks the
    // Russian text.
    EXPECT_EQ(describeLeak(leak, false), "Route 2 leaves the road between (1, 3) and (8, 9) at (2, 4), (3, 4), (3, 5) and 2 more cells");
    EXPECT_EQ(describeLeak(leak, true), "Маршрут 2 сходит с дороги между (1, 3) и (8, 9) в клетках (2, 4), (3, 4), (3, 5) и ещё 2");
    // With three cells or fewer there is no rest to count, so the sentence ends at the last cell.
    EXPECT_EQ(describeLeak({1, {0, 0}, {0, 2}, {{0, 1}}}, false), "Route 1 leaves the road between (0, 0) and (0, 2) at (0, 1)");
}

TEST(RouteTrace, WaypointsGoOnEveryBendAndOnTheRoadsEnd) {
    // Route 2 joins route 1 at the T junction; each takes the other's road in for no way on.
    const LevelDocument l = board({U"───┐...│..", //
                                   U"...│...│..", //
                                   U"...└───┴──"},
                                  {{1, {0, 0}}, {2, {7, 0}}});
    const RouteTrace one = traceRoute(l, 1);
    ASSERT_TRUE(one.waypoints) << one.why;
    // Route 1 goes straight through the junction at (7, 2), so that cell gets no waypoint. The
    // bends (3, 0) and (3, 2) do, and so does the end of the road.
    EXPECT_EQ(*one.waypoints, (std::vector<CellPos>{{3, 0}, {3, 2}, {9, 2}}));
    const RouteTrace two = traceRoute(l, 2);
    ASSERT_TRUE(two.waypoints) << two.why;
    // Route 2 comes down into the same junction and has to turn there, so for it (7, 2) is a
    // waypoint.
    EXPECT_EQ(*two.waypoints, (std::vector<CellPos>{{7, 2}, {9, 2}}));

    // The traced waypoints go back into the leak check, which ties the two together: a route laid
    // by the tracer must pass it. Route 2 has no waypoints here and adds no stretch.
    LevelDocument traced = l;
    traced.waypoints[0] = *one.waypoints;
    EXPECT_TRUE(findRouteLeaks(traced).empty());
    // A crossroads is crossed straight on.
    const RouteTrace across = traceRoute(board({U"..│..", U"──┼─┐", U"..│.│"}, {{1, {0, 1}}}), 1);
    ASSERT_TRUE(across.waypoints) << across.why;
    // The crossroads at (2, 1) is passed without a waypoint; the bend at (4, 1) and the end at (4,
    // 2) remain.
    EXPECT_EQ(*across.waypoints, (std::vector<CellPos>{{4, 1}, {4, 2}}));
}

TEST(RouteTrace, AForkALoopABreakOrNoRoadAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::vector<std::u32string> rows;
        std::vector<LevelSpawnPoint> spawns;
        const char* why;
        const char* whyRussian;
    };
    // In the loop the walk enters the crossroads (2, 2) from the right, goes round the square and
    // comes back to it from above, which is where the circle is reported. In the break, the piece
    // at (2, 0) opens down and right, so nothing on it meets the road from (1, 0).
    const Case cases[] = {
        {"a fork",
         {U"──┬─", U"..│."},
         {{1, {0, 0}}},
         "The road of route 1 forks at (2, 0): lay its waypoints by hand",
         "Дорога маршрута 1 разветвляется в (2, 0): расставьте точки вручную"},
        {"a loop through a crossroads",
         {U"┌─┐..", U"│.│..", U"└─┼──", U"..│.."},
         {{1, {4, 2}}},
         "The road of route 1 runs in a circle at (2, 2)",
         "Дорога маршрута 1 идёт по кругу в (2, 2)"},
        {"a piece turned the wrong way",
         {U"──┌─"},
         {{1, {0, 0}}},
         "The road of route 1 breaks at (1, 0): the piece there does not join (2, 0)",
         "Дорога маршрута 1 прерывается в (1, 0): деталь не соединена с (2, 0)"},
        {"the spawn point on a tower place",
         {U"o─"},
         {{1, {0, 0}}},
         "The spawn point of route 1 is not on a road piece",
         "Точка появления маршрута 1 стоит не на дороге"},
        {"a road that goes nowhere",
         {U".─."},
         {{1, {1, 0}}},
         "No road leads away from the spawn point of route 1",
         "От точки появления маршрута 1 не идёт дорога"},
        {"no spawn point", {U"──"}, {}, "Route 1 has no spawn point", "У маршрута 1 нет точки появления"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Route 1 is traced in all cases; the last one passes an empty list, so the default spawn
        // point does not step in.
        const RouteTrace t = traceRoute(board(k.rows, k.spawns), 1);
        EXPECT_FALSE(t.waypoints);
        // A refused trace has no waypoints but carries the reason in both languages.
        EXPECT_EQ(t.why, k.why);
        EXPECT_EQ(t.whyRussian, k.whyRussian);
    }
}

} // namespace
} // namespace gh::test
