// Every campaign level's board as an editor level: the battle scene's grid, routes, spawn
// points, numbers and waves written as a level document, then laid out twice on the shipped
// editor, once from the document (as Load, Paste code and --level do) and once by the scenario
// runner tapping the palette, the cells and the wave panel as a player does. Both boards give
// the document back, and both battles play the same.
//
// What an editor level cannot hold of a campaign level, and so the document leaves out:
//  - a route's ends beyond the field: campaign enemies walk in from one cell off the field and
//    leave one cell past its edge; on the editor's board a spawn point and the last waypoint
//    stand on the edge cells themselves;
//  - more than one group of a route in a wave: an editor wave has one group per spawn point
//    and a route one spawn point, so only the route's first group of each wave is kept;
//  - the groups' delays and the campaign's pauses between waves: the editor scene has its own;
//  - energy off the editor's steps of 100 (350 becomes 400) and spawn rates off its half-second
//    steps (1.2 s becomes 1 s);
//  - the look of the road: a campaign tile is one of five road sprites and two ground looks;
//    the editor lays a piece that joins the same neighbours, and a tower place on every
//    build cell.

#include "support/HeadlessFixture.h"

#include "battle/GameManagerScr.h"
#include "battlefield/LevelManager.h"
#include "editor/EditorDraft.h"
#include "editor/LevelBoard.h"
#include "editor/RouteCheck.h"
#include "editor/ShareCode.h"
#include "enemies/EnemySpawnScr.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/Transform.h"
#include "support/Succeeded.h"
#include "testbench/ScenarioRunner.h"
#include "towers/CellScr.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace gh::test {
namespace {

// The campaign's grid: 22 x 13 cells of 0.8 units from the view's top-left corner.
constexpr int kCols = 22, kRows = 13;
constexpr float kCell = 0.8f, kLeft = -9.6f, kTop = 5.4f;

/// The cell a point of a campaign route stands on, pulled onto the field.
CellPos cellAt(Vec3 p) {
    const int col = static_cast<int>(std::floor((p.x - kLeft) / kCell));
    const int row = static_cast<int>(std::floor((kTop - p.y) / kCell));
    return {std::clamp(col, 0, kCols - 1), std::clamp(row, 0, kRows - 1)};
}

enum Side { Up = 1, Down = 2, Left = 4, Right = 8 };

/// The editor's piece that joins these sides, turned by 90-degree steps counterclockwise.
LevelBuilding pieceJoining(CellPos at, int sides) {
    switch (sides) {
    case Left | Right:
        return {at, PieceKind::FirstRoadLine, 0};
    case Up | Down:
        return {at, PieceKind::SecondRoadLine, 0};
    case Down | Right:
        return {at, PieceKind::RotatedRoad, 0};
    case Up | Right:
        return {at, PieceKind::RotatedRoad, 90};
    case Up | Left:
        return {at, PieceKind::RotatedRoad, 180};
    case Down | Left:
        return {at, PieceKind::RotatedRoad, 270};
    case Left | Right | Down:
        return {at, PieceKind::TRoad, 0};
    case Up | Down | Right:
        return {at, PieceKind::TRoad, 90};
    case Left | Right | Up:
        return {at, PieceKind::TRoad, 180};
    case Up | Down | Left:
        return {at, PieceKind::TRoad, 270};
    case Up | Down | Left | Right:
        return {at, PieceKind::XRoad, 0};
    default: // a road's end: straight on
        return {at, (sides & (Left | Right)) ? PieceKind::FirstRoadLine : PieceKind::SecondRoadLine, 0};
    }
}

class CampaignLevelsTest : public HeadlessFixture {
protected:
    // Enemies walk in fixed steps of 0.02 s. A frame of two whole steps keeps every battle in
    // step with its frames, wherever in a run it is launched, and plays it in few frames.
    static constexpr float kFrameTime = 0.04f;
    static constexpr size_t kMostMoments = 40;
    CampaignLevelsTest() { backend.setFrameTime(kFrameTime); }

    /// The campaign level of this battle scene as an editor level.
    LevelDocument campaignLevel(int n) {
        EXPECT_TRUE(engine.loadSceneNow("level" + std::to_string(n)));
        frames(1); // the grid is built when the scene starts
        LevelDocument l;
        l.name = "Level " + std::to_string(n);
        const auto* grid = scene().findFirst<LevelManager>(true);
        auto road = [&](int col, int row) {
            if (col < 0 || row < 0 || col >= kCols || row >= kRows) return false;
            const GameObject* cell = grid->allCells[static_cast<size_t>(row)][static_cast<size_t>(col)].get();
            return cell && cell->getComponent<CellScr>()->isGround;
        };
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col) {
                if (!road(col, row)) {
                    l.buildings.push_back({{col, row}, PieceKind::TowerPlace, 0});
                    continue;
                }
                int sides = (road(col, row - 1) ? Up : 0) | (road(col, row + 1) ? Down : 0) | (road(col - 1, row) ? Left : 0) |
                            (road(col + 1, row) ? Right : 0);
                // A road that ends at the field's edge runs on out of it.
                if (sides == Up && row == kRows - 1) sides |= Down;
                if (sides == Down && row == 0) sides |= Up;
                if (sides == Left && col == kCols - 1) sides |= Right;
                if (sides == Right && col == 0) sides |= Left;
                l.buildings.push_back(pieceJoining({col, row}, sides));
            }
        const GameObject* spawns = scene().findByPath("SpawnPoints");
        for (int r = 0; r < 3; ++r)
            if (const GameObject* route = scene().findByPath("WayPoints" + std::to_string(r))) {
                for (size_t i = 0; i < route->childCount(); ++i)
                    l.waypoints[static_cast<size_t>(r)].push_back(cellAt(route->child(i)->transform().position()));
                l.spawnPoints.push_back({r + 1, cellAt(spawns->child(static_cast<size_t>(r))->transform().position())});
            }
        const auto* gm = GameManagerScr::Instance.get();
        l.energy = (gm->HowMuchMoney + 50) / 100 * 100;
        l.lives = gm->HowMuchLives;
        const auto* spawner = scene().findFirst<EnemySpawnScr>(true);
        for (int w = 0; w < gm->WaveCountToWin; ++w) {
            const Wave& record = spawner->waves[static_cast<size_t>(w)];
            const std::pair<const Ref<GameObject>*, LevelGroup> groups[] = {
                {&record.startPosFir, {record.enemyIndex, record.countFirst, record.firstSpawnRate}},
                {&record.startPosSec, {record.enemyIndexSec, record.countSecond, record.secondSpawnRate}},
                {&record.startPosThird, {record.enemyIndexThird, record.countThird, record.thirdSpawnRate}}};
            LevelWave wave;
            for (size_t s = 0; s < l.spawnPoints.size(); ++s) {
                LevelGroup kept{-1, 0, 0.5f};
                for (const auto& [start, g] : groups)
                    if (start->get() == spawns->child(s) && g.count > 0) {
                        kept = g;
                        kept.rate = std::max(0.5f, std::round(g.rate * 2.f) / 2.f);
                        break;
                    }
                wave.groups.push_back(kept);
            }
            l.waves.push_back(std::move(wave));
        }
        return l;
    }

    /// The editor with an empty board: no draft left from the round before.
    void openEditor() {
        DraftStore::setMemory(std::nullopt);
        ASSERT_TRUE(engine.loadSceneNow("LevelEditor"));
        frames(1);
    }

    /// The scenario runner's lines that lay the level out by taps and clicks, up to the last
    /// wave filled in (its Next launches the battle).
    static std::vector<std::string> tapsFor(const LevelDocument& l) {
        const std::string palette = "click LevelEditorUI/Side/Palette/", settings = "LevelEditorUI/Side/Settings/",
                          waves = "LevelEditorUI/WavePanel/";
        auto cell = [](CellPos at) { return "tap Board/Cell_" + std::to_string(at.col) + "_" + std::to_string(at.row); };
        const std::map<PieceKind, std::string> button = {{PieceKind::TowerPlace, "TowerPlace"},
                                                         {PieceKind::FirstRoadLine, "RoadAcross"},
                                                         {PieceKind::SecondRoadLine, "RoadDown"},
                                                         {PieceKind::RotatedRoad, "RoadBend"},
                                                         {PieceKind::TRoad, "RoadT"},
                                                         {PieceKind::XRoad, "RoadX"}};
        std::vector<std::string> lines;
        for (const auto& [kind, name] : button) {
            lines.push_back(palette + name);
            for (const LevelBuilding& b : l.buildings)
                if (b.piece == kind) lines.push_back(cell(b.at));
        }
        lines.push_back(palette + "Nothing");
        for (const LevelBuilding& b : l.buildings) {
            if (b.rotation == 0) continue;
            lines.push_back(cell(b.at));
            lines.insert(lines.end(), static_cast<size_t>(b.rotation / 90), "click Canvas/RotatePanel/Rotate");
            lines.push_back("click Canvas/RotatePanel/Cancel");
        }
        for (int r = 1; r <= 3; ++r) {
            if (l.waypoints[static_cast<size_t>(r - 1)].empty()) continue;
            lines.push_back(palette + "WayPoint" + std::to_string(r));
            for (CellPos at : l.waypoints[static_cast<size_t>(r - 1)])
                lines.push_back(cell(at));
        }
        for (const LevelSpawnPoint& s : l.spawnPoints) {
            lines.push_back(palette + "SpawnPoint" + std::to_string(s.route));
            lines.push_back(cell(s.at));
        }
        // The counters start at 100 energy, 5 waves and 10 lives.
        auto presses = [&](const std::string& button, int steps) {
            lines.insert(lines.end(), static_cast<size_t>(std::abs(steps)), "click " + button + (steps > 0 ? "Plus" : "Minus"));
        };
        presses(settings + "Energy", (l.energy - 100) / 100);
        presses(settings + "Waves", static_cast<int>(l.waves.size()) - 5);
        presses(settings + "Lives", l.lives - 10);
        lines.push_back("click " + settings + "Next");
        lines.push_back("frames 1");
        // Each wave after the first starts as a copy of the one before: the clicks change what differs.
        for (size_t w = 0; w < l.waves.size(); ++w) {
            if (w > 0) lines.push_back("click " + waves + "Group1/Waves/Next");
            for (size_t g = 0; g < l.waves[w].groups.size(); ++g) {
                const LevelGroup& group = l.waves[w].groups[g];
                const LevelGroup was = w > 0 ? l.waves[w - 1].groups[g] : LevelGroup{};
                const std::string panel = waves + "Group" + std::to_string(g + 1) + "/";
                if (group.enemy != was.enemy) lines.push_back("dropdown " + panel + "EnemyChoice " + std::to_string(group.enemy + 1));
                presses(panel + "Count", group.count - was.count);
                presses(panel + "Rate", static_cast<int>(std::lround((group.rate - was.rate) * 2.f)));
            }
        }
        return lines;
    }

    /// What a player sees of a battle at one moment: lives, energy, the wave, and where each
    /// enemy is, in millimetres of the field.
    std::string moment() {
        const auto* gm = GameManagerScr::Instance.get();
        std::ostringstream out;
        out << "lives " << gm->LivesCount << " energy " << gm->GameMoney << " wave " << scene().findFirst<EnemySpawnScr>(true)->waveIndex;
        std::multiset<std::pair<long, long>> enemies;
        for (GameObject* e : scene().findWithTag("Enemy")) {
            const Vec3 p = e->transform().position();
            enemies.insert({std::lround(p.x * 1000.f), std::lround(p.y * 1000.f)});
        }
        for (auto [x, y] : enemies)
            out << " (" << x << "," << y << ")";
        return out.str();
    }

    /// The battle's moments, one every two seconds: `count` of them, or (with none given) up to
    /// the first life lost and one more.
    std::vector<std::string> play(size_t count = 0) {
        const int startLives = GameManagerScr::Instance->LivesCount;
        std::vector<std::string> moments;
        while (count ? moments.size() < count : moments.size() < kMostMoments) {
            frames(static_cast<int>(2.f / kFrameTime + 0.5f));
            moments.push_back(moment());
            if (!count && GameManagerScr::Instance->LivesCount < startLives) count = moments.size() + 1;
        }
        return moments;
    }
};

TEST_F(CampaignLevelsTest, EveryCampaignBoardLaidOutByTapsIsItsDocumentAndPlaysAsTheDocumentDoes) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelDocument level = campaignLevel(n);
        ASSERT_TRUE(succeeded(checkLevelDocument(level)));
        ASSERT_TRUE(succeeded(checkPlayable(level)));
        // The campaign's enemies keep to its roads, and its waypoints are those a trace lays.
        for (const RouteLeak& leak : findRouteLeaks(level))
            ADD_FAILURE() << describeLeak(leak, false);
        for (const LevelSpawnPoint& s : level.spawnPoints) {
            const RouteTrace trace = traceRoute(level, s.route);
            EXPECT_EQ(trace.waypoints, level.waypoints[static_cast<size_t>(s.route - 1)]) << "route " << s.route << ": " << trace.why;
        }
        const std::string text = writeLevelDocument(level);
        Result<LevelDocument> shared = ShareCode::decode(ShareCode::encode(level));
        ASSERT_TRUE(shared) << shared.error();
        ASSERT_EQ(writeLevelDocument(*shared), text) << "a share code gives the document back";

        // By taps, as a player lays it out.
        openEditor();
        std::ostringstream answers;
        ScenarioRunner runner(engine, answers);
        int lineNo = 0;
        bool failed = false;
        for (const std::string& line : tapsFor(level)) {
            runner.execute(line, ++lineNo, failed);
            ASSERT_FALSE(failed) << line << "\n" << answers.str().substr(answers.str().rfind("error"));
        }
        LevelDocument tapped = LevelBoard(scene()).capture();
        tapped.name = level.name;
        EXPECT_EQ(writeLevelDocument(tapped), text);
        runner.execute("click LevelEditorUI/WavePanel/Group1/Waves/Next", ++lineNo, failed); // the launch
        ASSERT_FALSE(failed) << answers.str();
        // Until the first enemies of the first wave have walked in and out at their exit.
        const std::vector<std::string> byTaps = play();
        EXPECT_LT(GameManagerScr::Instance->LivesCount, level.lives) << "no enemy reached its exit";

        // From the document, as Load and Paste code lay it out.
        openEditor();
        ASSERT_TRUE(succeeded(LevelBoard(scene()).apply(*shared)));
        frames(1);
        LevelDocument applied = LevelBoard(scene()).capture();
        applied.name = level.name;
        EXPECT_EQ(writeLevelDocument(applied), text);
        ASSERT_TRUE(succeeded(LevelBoard(scene()).launch(*shared)));
        frames(1); // the taps launch in the frame of the last click, which then runs on
        EXPECT_EQ(play(byTaps.size()), byTaps);
    }
}

} // namespace
} // namespace gh::test
