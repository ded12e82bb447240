// The campaign's level documents (assets/Resources/Levels/Level<N>.json): each is the text the
// game itself writes for it; levels 7 on are built into their battle scenes from them by
// tools/make_levels.py, and each such scene plays what its document says; the greedy player of
// --check-level loses the levels that need a plan; and the levels that bring undying droids are
// the ones the menu keeps closed without a hired response unit.

#include "support/HeadlessFixture.h"

#include "battle/GameManagerScr.h"
#include "battlefield/LevelManager.h"
#include "core/PrefKeys.h"
#include "editor/LevelBoard.h"
#include "editor/LevelCheck.h"
#include "editor/LevelDocument.h"
#include "enemies/EnemySpawnScr.h"
#include "menu/LevelManagerMainMenu.h"
#include "runtime/GameObject.h"
#include "runtime/Json.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Transform.h"
#include "support/Succeeded.h"
#include "towers/CellScr.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace gh::test {
namespace {

constexpr int kFirstDocumented = 7; // levels 1 to 6 are described in make_levels.py itself
constexpr int kUndyingDroid = 10;   // the catalogue's index of the undying droid
constexpr float kCell = 0.8f, kLeft = -9.6f, kTop = 5.4f;

std::string documentText(int n) {
    std::ifstream in(assetsDir() + "/Resources/Levels/Level" + std::to_string(n) + ".json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The English phrase of a key of the translation asset.
std::string englishWord(const std::string& key) {
    std::ifstream in(assetsDir() + "/Resources/Translations.json");
    const json doc = json::parse(in, nullptr, false);
    for (const json& w : doc.value("words", json::array()))
        if (w.value("key", "") == key)
            for (const json& p : w.value("phrases", json::array()))
                if (p.value("langName", "") == "English") return p.value("phrase", "");
    return {};
}

Vec3 centreOf(CellPos c) {
    return {kLeft + kCell * (static_cast<float>(c.col) + 0.5f), kTop - kCell * (static_cast<float>(c.row) + 0.5f), 0};
}

/// The two points are the same place on the field (within a float's rounding).
::testing::AssertionResult samePlace(Vec3 a, Vec3 b) {
    if (std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && a.z == b.z) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

struct GroupRecord {
    int count;
    float rate, delay;
    int enemy;
    const Ref<GameObject>* start;
};

std::vector<GroupRecord> groupsOf(const Wave& w) {
    std::vector<GroupRecord> out;
    const GroupRecord all[] = {{w.countFirst, w.firstSpawnRate, w.firstCountDown, w.enemyIndex, &w.startPosFir},
                               {w.countSecond, w.secondSpawnRate, w.secondCountDown, w.enemyIndexSec, &w.startPosSec},
                               {w.countThird, w.thirdSpawnRate, w.thirdCountDown, w.enemyIndexThird, &w.startPosThird}};
    for (const GroupRecord& g : all)
        if (g.count > 0) out.push_back(g);
    return out;
}

class CampaignDocumentsTest : public HeadlessFixture {
protected:
    /// The campaign's battle levels: "level1" ... in the build list.
    int levels() const {
        int n = 0;
        while (engine.buildIndexOf("level" + std::to_string(n + 1)) == n + 1)
            ++n;
        return n;
    }

    LevelDocument document(int n) {
        Result<LevelDocument> read = parseLevelDocument(documentText(n));
        EXPECT_TRUE(read) << "Level" << n << ".json: " << read.error();
        return read ? *read : LevelDocument{};
    }
};

TEST_F(CampaignDocumentsTest, EveryCampaignLevelHasADocumentThatIsTheTextTheGameWritesForIt) {
    ASSERT_EQ(levels(), 12);
    for (int n = 1; n <= levels(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::string text = documentText(n);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(writeLevelDocument(document(n)), text);
        EXPECT_TRUE(succeeded(checkPlayable(document(n))));
        // Its name is the level's English name, which the menu's level page shows.
        EXPECT_EQ(document(n).name, englishWord("level" + std::to_string(n) + "_name"));
    }
}

TEST_F(CampaignDocumentsTest, AScenePlaysTheBoardRoutesNumbersAndWavesOfItsDocument) {
    // The editor's own pauses, which a document's level keeps in the campaign.
    ASSERT_TRUE(engine.loadSceneNow(kLevelEditorScene));
    frames(1);
    const EnemySpawnScr* editor = scene().findFirst<EnemySpawnScr>(true);
    const float firstWave = editor->countDown, betweenWaves = editor->timeBtwWaves;
    const Wave editorWave = editor->waves.front();

    for (int n = kFirstDocumented; n <= levels(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelDocument doc = document(n);
        ASSERT_TRUE(engine.loadSceneNow("level" + std::to_string(n)));
        const auto* gm = GameManagerScr::Instance.get();
        const auto* spawner = scene().findFirst<EnemySpawnScr>(true);
        ASSERT_TRUE(gm && spawner);
        EXPECT_EQ(gm->HowMuchMoney, doc.energy);
        EXPECT_EQ(gm->HowMuchLives, doc.lives);
        EXPECT_EQ(gm->WaveCountToWin, static_cast<int>(doc.waves.size()));
        EXPECT_EQ(spawner->countDown, firstWave);
        EXPECT_EQ(spawner->timeBtwWaves, betweenWaves);
        frames(1); // the grid is built when the scene starts

        // The board: road pieces are road, tower places build cells, and the rest water.
        const auto* grid = scene().findFirst<LevelManager>(true);
        std::vector<int> held(static_cast<size_t>(doc.cols * doc.rows), -1);
        for (const LevelBuilding& b : doc.buildings)
            held[static_cast<size_t>(b.at.row * doc.cols + b.at.col)] = static_cast<int>(b.piece);
        for (int row = 0; row < doc.rows; ++row)
            for (int col = 0; col < doc.cols; ++col) {
                const GameObject* cell = grid->allCells[static_cast<size_t>(row)][static_cast<size_t>(col)].get();
                ASSERT_TRUE(cell);
                const int piece = held[static_cast<size_t>(row * doc.cols + col)];
                EXPECT_EQ(cell->getComponent<CellScr>()->isGround, piece != static_cast<int>(PieceKind::TowerPlace))
                    << "cell (" << col << ", " << row << ")";
                if (piece < 0) {
                    EXPECT_EQ(cell->getComponent<SpriteRenderer>()->sprite->path, "Tiles/Water");
                }
            }

        // Each route: from its spawn point through the waypoints, out one cell past the last.
        const GameObject* spawns = scene().findByPath("SpawnPoints");
        ASSERT_TRUE(spawns);
        for (const LevelSpawnPoint& s : doc.spawnPoints) {
            const GameObject* spawn = spawns->child(static_cast<size_t>(s.route - 1));
            EXPECT_TRUE(samePlace(spawn->transform().position(), centreOf(s.at)));
            const GameObject* route = scene().findByPath("WayPoints" + std::to_string(s.route - 1));
            const auto& points = doc.waypoints[static_cast<size_t>(s.route - 1)];
            ASSERT_TRUE(route);
            ASSERT_EQ(route->childCount(), points.size() + 1);
            for (size_t i = 0; i < points.size(); ++i)
                EXPECT_TRUE(samePlace(route->child(i)->transform().position(), centreOf(points[i])));
            const Vec3 last = route->child(points.size() - 1)->transform().position(),
                       out = route->child(points.size())->transform().position();
            EXPECT_NEAR(std::hypot(out.x - last.x, out.y - last.y), kCell, 1e-4f) << "the exit is one cell past the last waypoint";
        }

        // Each wave: its groups in order, each from the spawn point of its route, stepping out
        // as the editor's groups do.
        const float stagger[] = {editorWave.firstCountDown, editorWave.secondCountDown, editorWave.thirdCountDown};
        for (size_t w = 0; w < doc.waves.size(); ++w) {
            SCOPED_TRACE("wave " + std::to_string(w + 1));
            const std::vector<GroupRecord> records = groupsOf(spawner->waves[w]);
            std::vector<std::pair<size_t, LevelGroup>> groups;
            for (size_t g = 0; g < doc.waves[w].groups.size(); ++g)
                if (doc.waves[w].groups[g].count > 0) groups.emplace_back(g, doc.waves[w].groups[g]);
            ASSERT_EQ(records.size(), groups.size());
            for (size_t i = 0; i < groups.size(); ++i) {
                const auto& [place, group] = groups[i];
                EXPECT_EQ(records[i].enemy, group.enemy);
                EXPECT_EQ(records[i].count, group.count);
                EXPECT_FLOAT_EQ(records[i].rate, group.rate);
                EXPECT_EQ(records[i].delay, stagger[place]);
                const int spawn = doc.spawnOf(group, place);
                ASSERT_GE(spawn, 0);
                EXPECT_EQ(records[i].start->get(),
                          spawns->child(static_cast<size_t>(doc.spawnPoints[static_cast<size_t>(spawn)].route - 1)));
            }
        }
    }
}

TEST_F(CampaignDocumentsTest, TheGreedyPlayerLosesTheLevelsThatNeedAPlan) {
    for (int n = 9; n <= levels(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelCheckResult r = checkLevel(engine, document(n), 3600.0);
        EXPECT_EQ(r.result, "lost") << toJsonLine(r);
    }
}

TEST_F(CampaignDocumentsTest, TheLevelsThatBringDroidsAreTheOnesThatNeedAHiredUnit) {
    for (int n = 1; n <= levels(); ++n) {
        const std::string name = "level" + std::to_string(n);
        ASSERT_TRUE(engine.loadSceneNow(name));
        const auto* spawner = scene().findFirst<EnemySpawnScr>(true);
        const int goal = GameManagerScr::Instance->WaveCountToWin;
        bool droids = false;
        for (int w = 0; w < goal; ++w)
            for (const GroupRecord& g : groupsOf(spawner->waves[static_cast<size_t>(w)]))
                droids = droids || g.enemy == kUndyingDroid;
        EXPECT_EQ(droids, LevelManagerMainMenu::sendsDroids(name)) << name;
        prefs.deleteKey(PrefKeys::CountOfBarrels);
        EXPECT_EQ(LevelManagerMainMenu::needsHiredUnit(name, prefs), droids) << name;
        prefs.setInt(PrefKeys::CountOfBarrels, 3);
        EXPECT_FALSE(LevelManagerMainMenu::needsHiredUnit(name, prefs)) << name;
    }
}

} // namespace
} // namespace gh::test
