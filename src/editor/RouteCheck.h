#pragma once
// Where the roads of a level go, and where its enemies go: enemies walk straight lines from
// their spawn point to each waypoint in turn, whatever the road does, so a bend of the road
// without a waypoint on it sends them across the grass. The route check finds each such stretch;
// the tracer lays waypoints at every bend of the road from a spawn point to the road's end.
//
// Cells are (col, row) from the board's top-left corner. A road piece opens to some of the four
// sides of its cell: the straight pieces to two opposite sides, the bend to two neighbouring
// sides, the T junction to three and the crossroads to all four; a turn of the piece turns its
// openings (a quarter turn takes the right side up). A tower place is no road.

#include "editor/LevelDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace gh {

/// The sides of a cell, as bits of a set.
namespace Side {
enum : unsigned { Up = 1, Right = 2, Down = 4, Left = 8 };
}

/// The sides the piece opens to, turned by `rotation` degrees (0, 90, 180, 270); none for a
/// tower place.
[[nodiscard]] unsigned roadSides(PieceKind piece, int rotation);

/// A stretch of a route that leaves the road: from the spawn point or a waypoint to the next
/// waypoint, and the cells on the way that hold no road piece or that the enemies cross off the
/// road (between two pieces that do not join, or over a corner).
struct RouteLeak {
    int route = 1;
    CellPos from, to;
    std::vector<CellPos> cells;
    friend bool operator==(const RouteLeak&, const RouteLeak&) = default;
};

/// Every stretch of every route with a spawn point that leaves the road, route by route in
/// walking order.
[[nodiscard]] std::vector<RouteLeak> findRouteLeaks(const LevelDocument& level);

/// One line for the player: "Route 1 leaves the road between (1, 3) and (8, 9) at (2, 4),
/// (3, 4) and 2 more cells", in English or Russian.
[[nodiscard]] std::string describeLeak(const RouteLeak& leak, bool russian);

/// The leaks in short, for a line that says more: "route 1 leaves the road at 6 cells (marked on
/// the board)", "routes 1 and 3 leave ..."; empty for none.
[[nodiscard]] std::string summarizeLeaks(const std::vector<RouteLeak>& leaks, bool russian);

/// The waypoints of a route laid along its road: at every bend from the cell of its spawn point
/// to the road's end (its last cell, the exit), in walking order. At a T junction or crossroads
/// a branch whose every end is another route's spawn point is that route's way in, not a way
/// on; a crossroads is crossed straight on. Where the way on is not one way (a fork, a loop), or the
/// road breaks (a piece that does not join the next one), there is no trace: `why` says where,
/// in English and in Russian.
struct RouteTrace {
    std::optional<std::vector<CellPos>> waypoints;
    std::string why, whyRussian;
};
[[nodiscard]] RouteTrace traceRoute(const LevelDocument& level, int route);

} // namespace gh
