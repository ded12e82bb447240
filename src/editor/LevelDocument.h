#pragma once
// A level made in the editor, as a document: the buildings on the board's cells, the waypoints
// of each route in walking order, the spawn points in order of placement, the energy, lives
// and every wave's groups. One reader and one writer of its versioned JSON form; the reader
// checks the whole document and names the first bad field.
//
//   {"format": "gridhold-level", "version": 1, "name": "Two roads",
//    "board": {"cols": 22, "rows": 13}, "energy": 500, "lives": 10,
//    "buildings": [{"col": 0, "row": 6, "piece": "firstRoadLine", "rotation": 0}, ...],
//    "waypoints": [[[0, 6], [8, 6]], [], []],
//    "spawnPoints": [{"route": 1, "col": 0, "row": 6}],
//    "waves": [{"groups": [{"enemy": 0, "count": 5, "rate": 1}]}, ...]}
//
// The number of waves is the length of "waves". Group i of a wave starts at spawn point i, so a
// wave has at most as many groups as the board has spawn points (and never more than three).
//
// The groups of a wave step out 0, 1 and 2 seconds after its start, by place (kStagger), in the
// editor and in the campaign alike.
//
// Version 2 adds what a campaign level needs beyond one group per spawn point: a group may name
// the route whose spawn point it starts from ("route": 1 to 3), so two or three groups of a wave
// can walk one road, and a wave may hold three groups whatever the number of spawn points. A
// level whose groups name no route is written as version 1, which every earlier build reads;
// version 1 is read as it always was.

#include "runtime/Result.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gh {

/// What an editor cell can hold: the tower place and the five road pieces.
enum class PieceKind : int { TowerPlace, FirstRoadLine, SecondRoadLine, RotatedRoad, TRoad, XRoad };
inline constexpr size_t kPieceKinds = 6;

/// The document's name of a piece ("towerPlace", "firstRoadLine", ...).
[[nodiscard]] const char* pieceName(PieceKind kind);
[[nodiscard]] std::optional<PieceKind> pieceFromName(std::string_view name);

struct CellPos {
    int col = 0, row = 0;
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

struct LevelBuilding {
    CellPos at;
    PieceKind piece = PieceKind::TowerPlace;
    int rotation = 0; // degrees beyond the piece's own turn: 0, 90, 180 or 270
    friend bool operator==(const LevelBuilding&, const LevelBuilding&) = default;
};

struct LevelSpawnPoint {
    int route = 1; // 1, 2 or 3
    CellPos at;
    friend bool operator==(const LevelSpawnPoint&, const LevelSpawnPoint&) = default;
};

struct LevelGroup {
    int enemy = -1;    // catalogue index of the enemy; -1: none chosen
    int count = 0;     // enemies of the group
    float rate = 0.5f; // seconds between two of them
    int route = 0;     // 1..3: starts at that route's spawn point; 0: at the spawn point of its place
    friend bool operator==(const LevelGroup&, const LevelGroup&) = default;
};

struct LevelWave {
    std::vector<LevelGroup> groups; // group i starts at spawn point i
    friend bool operator==(const LevelWave&, const LevelWave&) = default;
};

struct LevelDocument {
    /// The newest version read; a level is written in the oldest version that holds it.
    static constexpr int kVersion = 2;
    static constexpr int kFirstVersion = 1;
    static constexpr const char* kFormat = "gridhold-level";

    // Limits of the format: the editor's reach, and a little beyond where it has none, so that
    // every document that passes plays in finite time and shows in the editor's labels.
    static constexpr int kMaxBoardSide = 64;
    static constexpr int kMinEnergy = 0, kMaxEnergy = 100000;
    static constexpr int kMaxLives = 999;
    static constexpr int kMinWaves = 1, kMaxWaves = 20;
    static constexpr int kMaxGroups = 3;
    static constexpr int kEnemyKinds = 11; // the catalogue's enemies: indices 0..10
    static constexpr int kMaxGroupCount = 500;
    static constexpr float kMaxRate = 60.f;
    /// Seconds from a wave's start to the first enemy of its groups, by their place.
    static constexpr std::array<float, kMaxGroups> kStagger{0.f, 1.f, 2.f};
    static constexpr size_t kMaxNameBytes = 64;
    /// Larger texts are refused before they are parsed.
    static constexpr size_t kMaxTextBytes = 1 << 20;

    std::string name;
    int cols = 22, rows = 13;
    int energy = 100;
    int lives = 10;
    std::vector<LevelBuilding> buildings;          // at most one per cell, in row-major order when captured
    std::array<std::vector<CellPos>, 3> waypoints; // routes 1, 2, 3 in walking order
    std::vector<LevelSpawnPoint> spawnPoints;      // in order of placement, one per route
    std::vector<LevelWave> waves;

    /// The version this level is written in: 2 when a group names its route, else 1.
    [[nodiscard]] int writtenVersion() const;
    /// The spawn point that a group at this place of its wave starts from (an index into
    /// spawnPoints), or -1 when the level has none for it.
    [[nodiscard]] int spawnOf(const LevelGroup& group, size_t place) const;
    /// The group starts elsewhere than at the spawn point of its place: its route is written.
    [[nodiscard]] bool namesItsRoute(const LevelGroup& group, size_t place) const;

    friend bool operator==(const LevelDocument&, const LevelDocument&) = default;
};

/// Reads and checks a document's JSON text: the level, or one message naming the first bad field.
[[nodiscard]] Result<LevelDocument> parseLevelDocument(std::string_view text);
/// Checks a level built in code (the same rules as the reader).
[[nodiscard]] Result<> checkLevelDocument(const LevelDocument& level);
/// The document's JSON text: fixed key order, two-space indent, a final newline. Writing what
/// was read gives the same text back.
[[nodiscard]] std::string writeLevelDocument(const LevelDocument& level);

} // namespace gh
