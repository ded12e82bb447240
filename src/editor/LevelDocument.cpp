/*
 * Reads a level from JSON text and writes one back in a fixed layout. Reading goes from cheap
 * tests on the raw text, size and nesting, to the JSON parser and then to a reader that takes the
 * fields in order of dependence: the board's size bounds every cell, and the spawn points must be
 * known before the groups that start at them. A bad field is thrown with its path and becomes an
 * Error in parseLevelDocument. The level's rules live in the reader alone, so checkLevelDocument
 * tests a level in memory by writing it and reading it again.
 */
#include "editor/LevelDocument.h"

#include "runtime/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

namespace gh {

namespace {

// The index of a name is the PieceKind value, cast both ways by pieceName and pieceFromName, so
// the order must follow the enum. The names themselves are part of the text format; changing one
// makes existing levels unreadable.
constexpr std::array<const char*, kPieceKinds> kPieceNames{"towerPlace",  "firstRoadLine", "secondRoadLine",
                                                           "rotatedRoad", "tRoad",         "xRoad"};

/// Deeper nesting than this is no level document; refusing it early keeps the parser's work
/// and memory small for hostile input.
constexpr int kMaxNesting = 16;

// Works on the raw text before the parser sees it. Brackets inside strings do not count, and an
// escaped quote does not end a string. Sixteen open brackets pass, the seventeenth is refused.
// Mismatched brackets are left for the parser to reject.
bool nestedTooDeeply(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

/// Thrown inside the reader only, caught at its boundary: the path of the bad field and why.
struct BadField {
    std::string message;
};

// Whole numbers are tested before numbers in general, because is_number holds for both and 3 would
// otherwise be called "a number".
std::string typeName(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number_integer() || v.is_number_unsigned()) return "a whole number";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "a list";
    return "an object";
}

// Never returns, so callers can go on to use the value they tested without a branch of their own.
[[noreturn]] void fail(const std::string& path, const std::string& why) { throw BadField{path + ": " + why}; }

/// A field of an object that must be there.
const json& need(const json& object, const std::string& path, const char* key) {
    // On a value that is not an object find gives end() as well, so callers run object() first to
    // have the wrong type reported instead of a missing field. The reference returned points into
    // the parsed JSON and lives as long as that does.
    auto it = object.find(key);
    if (it == object.end()) fail(path.empty() ? key : path + "." + key, "missing");
    return *it;
}

// An empty path means the top level: "" and "board" give "board", while "waves[2]" and "groups"
// give "waves[2].groups".
std::string at(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
std::string at(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// An unknown field is an error so that a misspelt optional one, such as "name" or "route", is
// reported and not silently dropped.
void onlyKeys(const json& object, const std::string& path, std::initializer_list<const char*> keys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* k : keys)
            known = known || it.key() == k;
        if (!known) fail(path.empty() ? it.key() : path + "." + it.key(), "unknown field");
    }
}

const json& object(const json& v, const std::string& path) {
    if (!v.is_object()) fail(path, "must be an object, found " + typeName(v));
    return v;
}

// The size is tested before the caller walks the list, so an oversized list is refused without
// building any entry.
const json& list(const json& v, const std::string& path, size_t maxSize) {
    if (!v.is_array()) fail(path, "must be a list, found " + typeName(v));
    if (v.size() > maxSize) fail(path, "has " + std::to_string(v.size()) + " entries, at most " + std::to_string(maxSize) + " allowed");
    return v;
}

int whole(const json& v, const std::string& path, int lo, int hi) {
    long long n = 0;
    // Unsigned values come first because is_number_integer holds for them too. Those beyond long
    // long are capped, not cast: 18446744073709551615 would turn into -1, which is a valid
    // "enemy", whereas the cap fails the range test below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        n = u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()) ? std::numeric_limits<long long>::max()
                                                                                  : static_cast<long long>(u);
    } else if (v.is_number_integer()) {
        n = v.get<long long>();
    } else {
        fail(path, "must be a whole number, found " + typeName(v));
    }
    // Compared as long long before narrowing, so 4294967297 is refused and cannot wrap round to 1.
    // A number written as 3.0 does not get this far, since the parser stores it as a
    // floating-point value.
    if (n < lo || n > hi) fail(path, std::to_string(n) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(n);
}

float decimal(const json& v, const std::string& path, float lo, float hi) {
    if (!v.is_number()) fail(path, "must be a number, found " + typeName(v));
    const double d = v.get<double>();
    // NaN would slip through both comparisons, hence the separate isfinite. The range is tested on
    // the double, before it is narrowed to float.
    if (!std::isfinite(d) || d < lo || d > hi) fail(path, v.dump() + " is outside " + json(lo).dump() + ".." + json(hi).dump());
    return static_cast<float>(d);
}

CellPos cellOn(const LevelDocument& level, const json& colValue, const json& rowValue, const std::string& colPath,
               const std::string& rowPath) {
    // Needs level.cols and level.rows to be set already. On a board of 10 columns the column may
    // be 0 to 9.
    return {whole(colValue, colPath, 0, level.cols - 1), whole(rowValue, rowPath, 0, level.rows - 1)};
}

std::string cellText(CellPos c) { return "(" + std::to_string(c.col) + ", " + std::to_string(c.row) + ")"; }

// =============================================================================================
// [SECTION] reading
// =============================================================================================

void readBoard(LevelDocument& level, const json& root) {
    const json& board = object(need(root, "", "board"), "board");
    onlyKeys(board, "board", {"cols", "rows"});
    // A side is at least 1, which keeps the range 0 to cols - 1 in cellOn from being empty.
    level.cols = whole(need(board, "board", "cols"), "board.cols", 1, LevelDocument::kMaxBoardSide);
    level.rows = whole(need(board, "board", "rows"), "board.rows", 1, LevelDocument::kMaxBoardSide);
}

void readBuildings(LevelDocument& level, const json& root) {
    // A cell holds one building at most, so the board's cell count caps the list: 80 entries on a
    // board of 10 by 8.
    const size_t cells = static_cast<size_t>(level.cols) * static_cast<size_t>(level.rows);
    const json& buildings = list(need(root, "", "buildings"), "buildings", cells);
    std::set<std::pair<int, int>> taken;
    for (size_t i = 0; i < buildings.size(); ++i) {
        const std::string path = at("buildings", i);
        const json& b = object(buildings[i], path);
        onlyKeys(b, path, {"col", "row", "piece", "rotation"});
        LevelBuilding out;
        out.at = cellOn(level, need(b, path, "col"), need(b, path, "row"), at(path, "col"), at(path, "row"));
        const json& piece = need(b, path, "piece");
        if (!piece.is_string()) fail(at(path, "piece"), "must be a string, found " + typeName(piece));
        // get_ref throws the library's own exception on a value that is not a string, so the type
        // test above has to come first to give a message with the path.
        auto kind = pieceFromName(piece.get_ref<const std::string&>());
        if (!kind) fail(at(path, "piece"), "unknown piece " + piece.dump());
        out.piece = *kind;
        out.rotation = whole(need(b, path, "rotation"), at(path, "rotation"), 0, 270);
        // The range alone would let 45 through; this leaves the four quarter turns.
        if (out.rotation % 90 != 0) fail(at(path, "rotation"), std::to_string(out.rotation) + " is not one of 0, 90, 180, 270");
        // insert reports false when the cell is already in the set, which makes the later of two
        // buildings the one that is blamed.
        if (!taken.insert({out.at.col, out.at.row}).second) fail(path, "cell " + cellText(out.at) + " already holds a building");
        level.buildings.push_back(out);
    }
}

void readWaypoints(LevelDocument& level, const json& root) {
    const json& routes = need(root, "", "waypoints");
    // The count is exact, not a maximum: a route without waypoints is still given, as an empty
    // list, because its position in the list is what numbers it.
    if (!routes.is_array() || routes.size() != 3)
        fail("waypoints", "must be a list of three routes, found " +
                              (routes.is_array() ? std::to_string(routes.size()) + " entries" : typeName(routes)));
    const size_t cells = static_cast<size_t>(level.cols) * static_cast<size_t>(level.rows);
    for (size_t r = 0; r < 3; ++r) {
        const std::string path = at("waypoints", r);
        // A route has at most one waypoint on a cell, so never more than the board has cells.
        const json& points = list(routes[r], path, cells);
        // A new set for each route: different routes may share a cell, but one route cannot return
        // to a cell it has used.
        std::set<std::pair<int, int>> taken;
        for (size_t i = 0; i < points.size(); ++i) {
            const std::string p = at(path, i);
            const json& pair = points[i];
            if (!pair.is_array() || pair.size() != 2) fail(p, "must be a [col, row] pair, found " + typeName(pair));
            CellPos c = cellOn(level, pair[0], pair[1], at(p, size_t{0}), at(p, size_t{1}));
            if (!taken.insert({c.col, c.row}).second)
                fail(p, "route " + std::to_string(r + 1) + " already has a waypoint on cell " + cellText(c));
            // The order in the text is kept.
            level.waypoints[r].push_back(c);
        }
    }
}

void readSpawnPoints(LevelDocument& level, const json& root) {
    // An empty list passes here; whether a level can be played is a separate question. The
    // position in this list matters, because a group that names no route starts at the spawn point
    // with the group's own index.
    const json& points = list(need(root, "", "spawnPoints"), "spawnPoints", 3);
    std::array<bool, 3> seen{};
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string path = at("spawnPoints", i);
        const json& s = object(points[i], path);
        onlyKeys(s, path, {"route", "col", "row"});
        LevelSpawnPoint out;
        out.route = whole(need(s, path, "route"), at(path, "route"), 1, 3);
        // Routes are numbered 1 to 3 in the document and 0 to 2 in the array.
        if (seen[static_cast<size_t>(out.route - 1)])
            fail(at(path, "route"), "route " + std::to_string(out.route) + " already has a spawn point");
        seen[static_cast<size_t>(out.route - 1)] = true;
        out.at = cellOn(level, need(s, path, "col"), need(s, path, "row"), at(path, "col"), at(path, "row"));
        level.spawnPoints.push_back(out);
    }
}

void readWaves(LevelDocument& level, const json& root, int version) {
    const json& waves = list(need(root, "", "waves"), "waves", LevelDocument::kMaxWaves);
    if (waves.size() < static_cast<size_t>(LevelDocument::kMinWaves)) fail("waves", "a level has at least one wave");
    // Version 1: group i starts at spawn point i. Version 2: a group may name its route instead.
    const size_t groupsAllowed = version >= 2 ? static_cast<size_t>(LevelDocument::kMaxGroups)
                                              : std::min<size_t>(LevelDocument::kMaxGroups, level.spawnPoints.size());
    for (size_t w = 0; w < waves.size(); ++w) {
        const std::string path = at("waves", w);
        const json& wave = object(waves[w], path);
        onlyKeys(wave, path, {"groups"});
        const std::string gp = at(path, "groups");
        const json& groups = need(wave, path, "groups");
        if (!groups.is_array()) fail(gp, "must be a list, found " + typeName(groups));
        if (groups.size() > groupsAllowed)
            fail(gp, version >= 2
                         ? "has " + std::to_string(groups.size()) + " groups, at most " + std::to_string(groupsAllowed) + " allowed"
                         : "has " + std::to_string(groups.size()) + " groups, the board's " + std::to_string(level.spawnPoints.size()) +
                               " spawn points start at most " + std::to_string(groupsAllowed));
        LevelWave out;
        for (size_t g = 0; g < groups.size(); ++g) {
            const std::string p = at(gp, g);
            const json& group = object(groups[g], p);
            if (version >= 2)
                onlyKeys(group, p, {"enemy", "count", "rate", "route"});
            else
                onlyKeys(group, p, {"enemy", "count", "rate"});
            LevelGroup lg;
            lg.enemy = whole(need(group, p, "enemy"), at(p, "enemy"), -1, LevelDocument::kEnemyKinds - 1);
            lg.count = whole(need(group, p, "count"), at(p, "count"), 0, LevelDocument::kMaxGroupCount);
            lg.rate = decimal(need(group, p, "rate"), at(p, "rate"), 0.f, LevelDocument::kMaxRate);
            // In memory route 0 stands for a group that names none. The text cannot say 0, as the
            // range starts at 1; the field is left out instead.
            if (auto it = group.find("route"); it != group.end()) lg.route = whole(*it, at(p, "route"), 1, 3);
            // Take spawn points on routes 2 and 1, in that order. The first group naming route 2
            // resolves to index 0, its own place, so the name is dropped below; naming route 1 it
            // resolves to index 1 and keeps the name; naming route 3 it gets -1 and is refused.
            const int spawn = level.spawnOf(lg, g);
            if (spawn < 0)
                fail(lg.route ? at(p, "route") : p, lg.route ? "route " + std::to_string(lg.route) + " has no spawn point"
                                                             : "the board has no spawn point " + std::to_string(g + 1) + " to start it");
            // Naming the route of the group's own spawn point says nothing more.
            if (spawn == static_cast<int>(g)) lg.route = 0;
            out.groups.push_back(lg);
        }
        level.waves.push_back(std::move(out));
    }
}

LevelDocument readDocument(const json& root) {
    object(root, "the level");
    const json& format = need(root, "", "format");
    if (format != LevelDocument::kFormat) fail("format", "must be \"" + std::string(LevelDocument::kFormat) + "\", found " + format.dump());
    // Format and version are settled before onlyKeys, so a newer level with fields unknown here is
    // reported as newer and not as having an unknown field.
    const int version = whole(need(root, "", "version"), "version", 1, std::numeric_limits<int>::max());
    if (version > LevelDocument::kVersion)
        fail("version", std::to_string(version) + " is newer than this game reads (" + std::to_string(LevelDocument::kVersion) + ")");
    onlyKeys(root, "", {"format", "version", "name", "board", "energy", "lives", "buildings", "waypoints", "spawnPoints", "waves"});

    LevelDocument level;
    if (auto it = root.find("name"); it != root.end()) {
        if (!it->is_string()) fail("name", "must be a string, found " + typeName(*it));
        const auto& name = it->get_ref<const std::string&>();
        if (name.size() > LevelDocument::kMaxNameBytes)
            fail("name", "is longer than " + std::to_string(LevelDocument::kMaxNameBytes) + " bytes");
        // Read as unsigned char, because where char is signed the bytes of non-ASCII UTF-8 text
        // would be negative and count as control characters.
        for (unsigned char c : name)
            if (c < 0x20 || c == 0x7f) fail("name", "holds a control character");
        level.name = name;
    }
    // This order is required: buildings, waypoints and spawn points are tested against the board's
    // size, and waves against the spawn points.
    readBoard(level, root);
    level.energy = whole(need(root, "", "energy"), "energy", LevelDocument::kMinEnergy, LevelDocument::kMaxEnergy);
    level.lives = whole(need(root, "", "lives"), "lives", 0, LevelDocument::kMaxLives);
    readBuildings(level, root);
    readWaypoints(level, root);
    readSpawnPoints(level, root);
    readWaves(level, root, version);
    return level;
}

// =============================================================================================
// [SECTION] writing
// =============================================================================================

/// The rate as the double of its shortest decimal form, so 0.1f is written "0.1", not
/// "0.10000000149011612"; read back as a float it is the same value.
double readableRate(float rate) {
    // Written by hand: not every standard library has floating-point to_chars (the web's).
    std::array<char, 32> buf{};
    // Tries one significant digit, then two, and stops at the first text that reads back as the
    // same float: 0.25f gives "0.2" first, which differs, then "0.25". Nine digits, the last try,
    // are enough for any finite float.
    for (int digits = 1; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
        std::snprintf(buf.data(), buf.size(), "%.*g", digits, static_cast<double>(rate));
        if (std::strtof(buf.data(), nullptr) == rate) break;
    }
    return std::strtod(buf.data(), nullptr);
}

std::string compact(const ordered_json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

// Puts each item on a line of its own. The comma goes before every item but the first, so none
// trails, and an empty list closes at once as "[]". Set `last` for the final field of the object,
// which must not be followed by a comma. The key is written unescaped, so it must be a plain name.
template <class T, class F> void writeList(std::string& out, const char* key, const std::vector<T>& items, F&& item, bool last = false) {
    out += "  \"";
    out += key;
    out += "\": [";
    for (size_t i = 0; i < items.size(); ++i) {
        out += i ? ",\n    " : "\n    ";
        out += compact(item(items[i]));
    }
    out += items.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

} // namespace

// Gives the lowest version that can express the level: 2 as soon as one group starts somewhere
// other than its own place, otherwise the first version, which has no "route" field.
int LevelDocument::writtenVersion() const {
    for (const LevelWave& w : waves)
        for (size_t i = 0; i < w.groups.size(); ++i)
            if (namesItsRoute(w.groups[i], i)) return 2;
    return kFirstVersion;
}

// A named route without a spawn point gives -1, which differs from every place, so the name is
// still written and the reader can refuse it.
bool LevelDocument::namesItsRoute(const LevelGroup& group, size_t place) const {
    return group.route != 0 && spawnOf(group, place) != static_cast<int>(place);
}

// Returns an index into spawnPoints, or -1 when there is none to start at. With spawn points on
// routes 3 and 1, a group at place 1 gives 1 when it names no route, 0 when it names route 3 and
// -1 when it names route 2.
int LevelDocument::spawnOf(const LevelGroup& group, size_t place) const {
    if (group.route == 0) return place < spawnPoints.size() ? static_cast<int>(place) : -1;
    for (size_t s = 0; s < spawnPoints.size(); ++s)
        if (spawnPoints[s].route == group.route) return static_cast<int>(s);
    return -1;
}

// A value outside the table gives "?", which pieceFromName does not know, so checkLevelDocument
// fails such a level.
const char* pieceName(PieceKind kind) {
    const auto i = static_cast<size_t>(kind);
    return i < kPieceNames.size() ? kPieceNames[i] : "?";
}

// The match is exact, including upper and lower case.
std::optional<PieceKind> pieceFromName(std::string_view name) {
    for (size_t i = 0; i < kPieceNames.size(); ++i)
        if (name == kPieceNames[i]) return static_cast<PieceKind>(i);
    return std::nullopt;
}

Result<LevelDocument> parseLevelDocument(std::string_view text) {
    // Size first, then nesting: the scan below runs over the whole text, so its work is bounded by
    // this limit.
    if (text.size() > LevelDocument::kMaxTextBytes)
        return Error{"the level is " + std::to_string(text.size()) + " bytes, more than " + std::to_string(LevelDocument::kMaxTextBytes)};
    if (nestedTooDeeply(text)) return Error{"the level is nested deeper than any level document"};
    // The last argument turns exceptions off; a syntax error gives a discarded value, tested on
    // the next line.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return Error{"the level is not readable JSON"};
    try {
        return readDocument(root);
    } catch (const BadField& bad) {
        return Error{bad.message};
    } catch (const json::exception& e) {
        // A value the checks above did not foresee: still one clear line, never a crash.
        return Error{std::string("the level is malformed (") + e.what() + ")"};
    }
}

// The error therefore names the field by its path in the written text, just as for a level that
// was read.
Result<> checkLevelDocument(const LevelDocument& level) {
    Result<LevelDocument> again = parseLevelDocument(writeLevelDocument(level));
    if (!again) return Error{again.error()};
    return {};
}

// Writes what it is given without testing it. The outer layout is put together by hand, which
// gives one line to each building, route, spawn point and wave; the entries themselves go through
// the JSON library.
std::string writeLevelDocument(const LevelDocument& level) {
    std::string out = "{\n";
    out += "  \"format\": \"" + std::string(LevelDocument::kFormat) + "\",\n";
    out += "  \"version\": " + std::to_string(level.writtenVersion()) + ",\n";
    // The name is free text, so it goes through compact, which adds the quotes and escapes what
    // needs it.
    out += "  \"name\": " + compact(level.name) + ",\n";
    out += "  \"board\": {\"cols\": " + std::to_string(level.cols) + ", \"rows\": " + std::to_string(level.rows) + "},\n";
    out += "  \"energy\": " + std::to_string(level.energy) + ",\n";
    out += "  \"lives\": " + std::to_string(level.lives) + ",\n";
    writeList(out, "buildings", level.buildings, [](const LevelBuilding& b) {
        // ordered_json keeps the fields in the order given here, where plain json would sort them
        // by name.
        return ordered_json{{"col", b.at.col}, {"row", b.at.row}, {"piece", pieceName(b.piece)}, {"rotation", b.rotation}};
    });
    out += "  \"waypoints\": [";
    // All three routes are written, an empty one as "[]", since the reader insists on three.
    for (size_t r = 0; r < 3; ++r) {
        ordered_json route = ordered_json::array();
        for (CellPos c : level.waypoints[r])
            route.push_back(ordered_json::array({c.col, c.row}));
        out += r ? ",\n    " : "\n    ";
        out += compact(route);
    }
    out += "\n  ],\n";
    writeList(out, "spawnPoints", level.spawnPoints, [](const LevelSpawnPoint& s) {
        return ordered_json{{"route", s.route}, {"col", s.at.col}, {"row", s.at.row}};
    });
    writeList(
        out, "waves", level.waves,
        [&level](const LevelWave& w) {
            ordered_json groups = ordered_json::array();
            for (size_t i = 0; i < w.groups.size(); ++i) {
                const LevelGroup& g = w.groups[i];
                ordered_json group{{"enemy", g.enemy}, {"count", g.count}, {"rate", readableRate(g.rate)}};
                // The same test decides the version in writtenVersion. The two must agree, because
                // the reader refuses "route" as an unknown field in a version 1 level.
                if (level.namesItsRoute(g, i)) group["route"] = g.route;
                groups.push_back(std::move(group));
            }
            return ordered_json{{"groups", groups}};
        },
        true);
    out += "}\n";
    return out;
}

} // namespace gh
