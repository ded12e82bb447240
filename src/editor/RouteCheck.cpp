#include "editor/RouteCheck.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <tuple>

namespace gh {

namespace {

constexpr std::array<unsigned, 4> kSides{Side::Up, Side::Right, Side::Down, Side::Left};

unsigned opposite(unsigned side) {
    switch (side) {
    case Side::Up:
        return Side::Down;
    case Side::Down:
        return Side::Up;
    case Side::Left:
        return Side::Right;
    default:
        return Side::Left;
    }
}

CellPos beside(CellPos c, unsigned side) {
    switch (side) {
    case Side::Up:
        return {c.col, c.row - 1};
    case Side::Down:
        return {c.col, c.row + 1};
    case Side::Left:
        return {c.col - 1, c.row};
    default:
        return {c.col + 1, c.row};
    }
}

std::string cellText(CellPos c) { return "(" + std::to_string(c.col) + ", " + std::to_string(c.row) + ")"; }

/// The board's road: the sides each cell's piece opens to, and who starts where.
class Roads {
public:
    explicit Roads(const LevelDocument& level) : cols_(level.cols), rows_(level.rows), sides_(static_cast<size_t>(cols_ * rows_), 0) {
        for (const LevelBuilding& b : level.buildings)
            if (onBoard(b.at)) sides_[index(b.at)] = roadSides(b.piece, b.rotation);
        for (const LevelBuilding& b : level.buildings)
            if (b.piece == PieceKind::XRoad) crossings_.insert({b.at.col, b.at.row});
        spawns_ = level.spawnPoints;
    }

    [[nodiscard]] bool onBoard(CellPos c) const { return c.col >= 0 && c.row >= 0 && c.col < cols_ && c.row < rows_; }
    [[nodiscard]] unsigned sides(CellPos c) const { return onBoard(c) ? sides_[index(c)] : 0; }
    [[nodiscard]] bool isCrossing(CellPos c) const { return crossings_.contains({c.col, c.row}); }
    /// The piece on `c` opens to `side` and the piece beside it opens back.
    [[nodiscard]] bool joins(CellPos c, unsigned side) const { return (sides(c) & side) && (sides(beside(c, side)) & opposite(side)); }
    /// The route of the spawn point on `c`, or 0.
    [[nodiscard]] int spawnRouteAt(CellPos c) const {
        for (const LevelSpawnPoint& s : spawns_)
            if (s.at == c) return s.route;
        return 0;
    }
    [[nodiscard]] int cells() const { return cols_ * rows_; }

private:
    [[nodiscard]] size_t index(CellPos c) const { return static_cast<size_t>(c.row * cols_ + c.col); }
    int cols_, rows_;
    std::vector<unsigned> sides_;
    std::set<std::pair<int, int>> crossings_;
    std::vector<LevelSpawnPoint> spawns_;
};

/// The cells of a straight walk from the middle of `a` to the middle of `z` that leave the road,
/// in walking order. The walk passes from cell to cell through their sides, or through a corner
/// where it runs exactly across one: the two cells beside that corner are crossed off the road.
std::vector<CellPos> offRoadCells(const Roads& roads, CellPos a, CellPos z) {
    std::vector<CellPos> off;
    auto flag = [&](CellPos c) {
        if (roads.onBoard(c) && std::find(off.begin(), off.end(), c) == off.end()) off.push_back(c);
    };
    if (!roads.sides(a)) flag(a);
    const int dx = z.col - a.col, dy = z.row - a.row;
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    const long long adx = std::abs(dx), ady = std::abs(dy);
    CellPos at = a;
    auto stepThrough = [&](unsigned side) {
        const CellPos next = beside(at, side);
        if (!(roads.sides(at) & side)) flag(at);
        if (!(roads.sides(next) & opposite(side))) flag(next);
        at = next;
    };
    while (!(at == z)) {
        // In units of half a cell the walk meets the next column boundary after 2|i| + 1 of
        // the 2|dx| it takes in all (i the columns walked), the next row boundary likewise:
        // cross-multiplied, which comes first is a comparison of whole numbers.
        const long long toColumn = (2LL * std::abs(at.col - a.col) + 1) * ady, toRow = (2LL * std::abs(at.row - a.row) + 1) * adx;
        if (dy == 0 || (dx != 0 && toColumn < toRow)) {
            stepThrough(sx > 0 ? Side::Right : Side::Left);
        } else if (dx == 0 || toRow < toColumn) {
            stepThrough(sy > 0 ? Side::Down : Side::Up);
        } else {
            flag({at.col + sx, at.row});
            flag({at.col, at.row + sy});
            at = {at.col + sx, at.row + sy};
            if (!roads.sides(at)) flag(at);
        }
    }
    return off;
}

/// The sides of `c` other than `from` by which the road goes on to a joining piece.
std::vector<unsigned> waysOn(const Roads& roads, CellPos c, unsigned from) {
    std::vector<unsigned> ways;
    for (unsigned side : kSides)
        if (side != from && roads.joins(c, side)) ways.push_back(side);
    // A crossroads is crossed straight on when it can be.
    if (from && roads.isCrossing(c) && std::find(ways.begin(), ways.end(), opposite(from)) != ways.end()) return {opposite(from)};
    return ways;
}

/// The road beyond side `side` of `c` is other routes' way in: wherever an enemy could walk on
/// from there (straight across crossroads, as the tracer does), every end holds another route's
/// spawn point, so no enemy leaves the field that way.
bool onlyOtherRoutesBeyond(const Roads& roads, CellPos c, unsigned side, int route) {
    struct Step {
        CellPos at;
        unsigned from;
    };
    std::vector<Step> todo{{beside(c, side), opposite(side)}};
    std::set<std::tuple<int, int, unsigned>> seen{{todo.front().at.col, todo.front().at.row, todo.front().from}};
    bool spawns = false;
    while (!todo.empty()) {
        const Step step = todo.back();
        todo.pop_back();
        const int spawnRoute = roads.spawnRouteAt(step.at);
        if (spawnRoute == route) return false;
        spawns = spawns || spawnRoute != 0;
        if (step.at == c) continue; // round to the junction again: the same road
        const std::vector<unsigned> ways = waysOn(roads, step.at, step.from);
        if (ways.empty() && !spawnRoute) return false; // an end with no spawn point: a way out
        for (unsigned way : ways)
            if (const Step next{beside(step.at, way), opposite(way)}; seen.insert({next.at.col, next.at.row, next.from}).second)
                todo.push_back(next);
    }
    return spawns;
}

RouteTrace refuse(std::string english, std::string russian) {
    RouteTrace t;
    t.why = std::move(english);
    t.whyRussian = std::move(russian);
    return t;
}

} // namespace

unsigned roadSides(PieceKind piece, int rotation) {
    unsigned s = 0;
    switch (piece) {
    case PieceKind::TowerPlace:
        return 0;
    case PieceKind::FirstRoadLine:
        s = Side::Left | Side::Right;
        break;
    case PieceKind::SecondRoadLine:
        s = Side::Up | Side::Down;
        break;
    case PieceKind::RotatedRoad:
        s = Side::Down | Side::Right;
        break;
    case PieceKind::TRoad:
        s = Side::Left | Side::Right | Side::Down;
        break;
    case PieceKind::XRoad:
        s = Side::Up | Side::Right | Side::Down | Side::Left;
        break;
    }
    // A quarter turn (counterclockwise on the screen) takes right to up, up to left, left to
    // down and down to right: one bit down, the lowest round to the top.
    for (int turn = ((rotation / 90) % 4 + 4) % 4; turn > 0; --turn)
        s = (s >> 1) | ((s & 1u) << 3);
    return s;
}

std::vector<RouteLeak> findRouteLeaks(const LevelDocument& level) {
    const Roads roads(level);
    std::vector<RouteLeak> leaks;
    for (int route = 1; route <= 3; ++route) {
        const auto spawn = std::find_if(level.spawnPoints.begin(), level.spawnPoints.end(),
                                        [route](const LevelSpawnPoint& s) { return s.route == route; });
        if (spawn == level.spawnPoints.end()) continue;
        CellPos from = spawn->at;
        for (CellPos to : level.waypoints[static_cast<size_t>(route - 1)]) {
            if (std::vector<CellPos> cells = offRoadCells(roads, from, to); !cells.empty())
                leaks.push_back({route, from, to, std::move(cells)});
            from = to;
        }
    }
    return leaks;
}

std::string describeLeak(const RouteLeak& leak, bool russian) {
    constexpr size_t kNamed = 3;
    std::string cells;
    for (size_t i = 0; i < leak.cells.size() && i < kNamed; ++i)
        cells += (i ? ", " : "") + cellText(leak.cells[i]);
    const size_t more = leak.cells.size() > kNamed ? leak.cells.size() - kNamed : 0;
    const std::string route = std::to_string(leak.route), from = cellText(leak.from), to = cellText(leak.to);
    if (russian)
        return "Маршрут " + route + " сходит с дороги между " + from + " и " + to + " в клетках " + cells +
               (more ? " и ещё " + std::to_string(more) : "");
    return "Route " + route + " leaves the road between " + from + " and " + to + " at " + cells +
           (more ? " and " + std::to_string(more) + " more cell" + (more == 1 ? "" : "s") : "");
}

std::string summarizeLeaks(const std::vector<RouteLeak>& leaks, bool russian) {
    if (leaks.empty()) return {};
    std::vector<int> routes;
    std::vector<CellPos> cells;
    for (const RouteLeak& leak : leaks) {
        if (std::find(routes.begin(), routes.end(), leak.route) == routes.end()) routes.push_back(leak.route);
        for (CellPos c : leak.cells)
            if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    }
    std::string named;
    for (size_t i = 0; i < routes.size(); ++i)
        named += (i == 0 ? "" : i + 1 == routes.size() ? (russian ? " и " : " and ") : ", ") + std::to_string(routes[i]);
    const bool one = routes.size() == 1;
    const std::string n = std::to_string(cells.size());
    if (russian)
        return (one ? "маршрут " : "маршруты ") + named + (one ? " сходит" : " сходят") + " с дороги в " + n +
               (cells.size() == 1 ? " клетке" : " клетках") + " (отмечены на поле)";
    return (one ? "route " : "routes ") + named + (one ? " leaves" : " leave") + " the road at " + n +
           (cells.size() == 1 ? " cell" : " cells") + " (marked on the board)";
}

RouteTrace traceRoute(const LevelDocument& level, int route) {
    const std::string r = std::to_string(route);
    const auto spawn =
        std::find_if(level.spawnPoints.begin(), level.spawnPoints.end(), [route](const LevelSpawnPoint& s) { return s.route == route; });
    if (spawn == level.spawnPoints.end()) return refuse("Route " + r + " has no spawn point", "У маршрута " + r + " нет точки появления");
    const Roads roads(level);
    CellPos at = spawn->at;
    if (!roads.sides(at))
        return refuse("The spawn point of route " + r + " is not on a road piece", "Точка появления маршрута " + r + " стоит не на дороге");

    std::vector<CellPos> waypoints;
    std::set<std::pair<int, int>> seen{{at.col, at.row}};
    unsigned heading = 0; // the side the walk left the last cell by
    for (;;) {
        const unsigned from = heading ? opposite(heading) : 0;
        std::vector<unsigned> ways = waysOn(roads, at, from);
        std::erase_if(ways, [&](unsigned side) { return onlyOtherRoutesBeyond(roads, at, side, route); });
        if (ways.empty()) {
            // The road's end, unless a piece beside it only looks like its continuation.
            for (unsigned side : kSides)
                if (side != from && (roads.sides(at) & side) && roads.sides(beside(at, side)) && !roads.joins(at, side))
                    return refuse("The road of route " + r + " breaks at " + cellText(at) + ": the piece there does not join " +
                                      cellText(beside(at, side)),
                                  "Дорога маршрута " + r + " прерывается в " + cellText(at) + ": деталь не соединена с " +
                                      cellText(beside(at, side)));
            if (!heading)
                return refuse("No road leads away from the spawn point of route " + r,
                              "От точки появления маршрута " + r + " не идёт дорога");
            waypoints.push_back(at);
            break;
        }
        if (ways.size() > 1)
            return refuse("The road of route " + r + " forks at " + cellText(at) + ": lay its waypoints by hand",
                          "Дорога маршрута " + r + " разветвляется в " + cellText(at) + ": расставьте точки вручную");
        if (heading && ways.front() != heading) waypoints.push_back(at);
        heading = ways.front();
        at = beside(at, heading);
        if (!seen.insert({at.col, at.row}).second)
            return refuse("The road of route " + r + " runs in a circle at " + cellText(at),
                          "Дорога маршрута " + r + " идёт по кругу в " + cellText(at));
    }
    RouteTrace t;
    t.waypoints = std::move(waypoints);
    return t;
}

} // namespace gh
