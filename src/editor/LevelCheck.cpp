/*
 * Resolves the text a caller names a level by into a document, plays that document in the editor
 * scene with a greedy player, and renders the outcome as one line of JSON. The steps build on one
 * another: checkLevel starts the battle through startPlayerLevel, which opens the scene through
 * openPlayerLevel and runs the first frame. A refusal at any of these steps comes back as a Result
 * error, which checkLevel turns into an "error" outcome. The engine is the shared state, so the
 * scene must be loaded before a board or a player is built on it.
 */
#include "editor/LevelCheck.h"

#include "battle/BattleStatsScr.h"
#include "battle/GameManagerScr.h"
#include "editor/GreedyPlayer.h"
#include "editor/LevelBoard.h"
#include "editor/LevelDraftScr.h"
#include "editor/ShareCode.h"
#include "enemies/EnemySpawnScr.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Json.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace gh {

namespace {

/// The greedy player thinks twice a second of game time, as a quick player taps.
constexpr double kThinkEvery = 0.5;

bool shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

} // namespace

// Text that looks like a share code is settled here even when decoding fails; it is not tried as a
// file or a shelf name afterwards.
Result<LevelDocument> readLevelSource(const std::string& source, const LevelStore& shelf) {
    if (ShareCode::looksLikeCode(source)) return ShareCode::decode(source);
    std::error_code ec;
    // With the error_code overload a path that cannot be examined does not throw; it counts as no
    // file and the shelf is searched.
    if (std::filesystem::is_regular_file(source, ec)) {
        std::ifstream in(source, std::ios::binary);
        // One byte more than a level may have, so that a larger file is refused, not cut.
        std::string text(LevelDocument::kMaxTextBytes + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A file shorter than the buffer leaves the stream in a failed state, so the length is
        // taken from gcount and not from that state.
        text.resize(static_cast<size_t>(in.gcount()));
        Result<LevelDocument> read = parseLevelDocument(text);
        if (!read) return Error{"\"" + source + "\": " + read.error()};
        return read;
    }
    // A level on the shelf, by the name the shelf shows, else by its file's key.
    const std::vector<SavedLevel> saved = shelf.list();
    auto it = std::find_if(saved.begin(), saved.end(), [&](const SavedLevel& s) { return s.name == source; });
    // A second pass, not one combined test: a name match anywhere on the shelf wins over a key
    // match in an earlier entry.
    if (it == saved.end()) it = std::find_if(saved.begin(), saved.end(), [&](const SavedLevel& s) { return s.key == source; });
    if (it == saved.end()) {
        // This only picks the wording: "maps/a" or "a.json" is reported as a file that cannot be
        // opened, plain "a" as unknown everywhere.
        const bool path = source.find_first_of("/\\") != std::string::npos || source.ends_with(".json");
        return Error{path ? "cannot open the level file \"" + source + "\""
                          : "no level file, share code or saved level \"" + source + "\""};
    }
    Result<LevelDocument> read = shelf.load(it->key);
    if (!read) return Error{"the saved level \"" + it->name + "\": " + read.error()};
    return read;
}

Result<> openPlayerLevel(Engine& engine, const LevelDocument& level) {
    // Tested before the scene is loaded, so an unplayable level leaves the current scene in place.
    if (Result<> playable = checkPlayable(level); !playable) return playable;
    if (!engine.loadSceneNow(kLevelEditorScene)) return Error{std::string("the game has no scene \"") + kLevelEditorScene + "\""};
    const LevelBoard board(engine.scene());
    if (Result<> fit = board.fits(level); !fit) return fit;
    // The player's draft stays where it is: this board is the level's alone.
    LevelDraftScr::visit(level);
    return {};
}

Result<> startPlayerLevel(Engine& engine, const LevelDocument& level) {
    if (Result<> opened = openPlayerLevel(engine, level); !opened) return opened;
    engine.step(); // every component starts, and the level is laid out and launched
    const auto* spawner = engine.scene().findFirst<EnemySpawnScr>(true);
    if (spawner && spawner->CanStart) return {};
    return Error{"the level could not be launched (see the log)"};
}

LevelCheckResult checkLevel(Engine& engine, const LevelDocument& level, double maxSeconds, void (*onWave)(int, int)) {
    LevelCheckResult r;
    r.waves = static_cast<int>(level.waves.size());
    // Filled in before the start, from the document alone, so the route leaks do not depend on how
    // the battle goes.
    r.offRoad = findRouteLeaks(level);
    if (Result<> started = startPlayerLevel(engine, level); !started) {
        r.result = "error";
        r.error = started.error();
        return r;
    }
    GreedyPlayer player(engine.scene());
    const double start = engine.time().time();
    const double startUnscaled = engine.time().unscaledTime();
    double nextThought = start;
    int lastWave = -1;
    // Which towers did the work, for the designer.
    const auto withStats = [&engine](LevelCheckResult& out) -> LevelCheckResult& {
        if (const BattleStatsScr* stats = BattleStatsScr::of(engine.scene())) out.stats = stats->summary();
        return out;
    };
    for (;;) {
        // Looked up again each frame, since a step may have taken the manager away.
        GameManagerScr* gm = GameManagerScr::Instance.get();
        if (!gm) {
            r.result = "error";
            r.error = "the battle manager is gone";
            return r;
        }
        const double now = engine.time().time();
        r.seconds = now - start;
        // With 5 waves to win, a counter of 6 is reported as 5. The inner max keeps the upper
        // bound at 1 or more, as clamp needs bounds in order.
        r.wave = std::clamp(gm->WaveCount, 0, std::max(1, gm->WaveCountToWin));
        r.lives = gm->LivesCount;
        if (onWave && r.wave != lastWave) onWave(r.wave, r.waves);
        lastWave = r.wave;
        // Both endings are tested before the limits, so a battle won in the very frame that passes
        // maxSeconds still counts as won.
        if (shown(gm->winMenu)) {
            r.result = "won";
            return withStats(r);
        }
        if (shown(gm->gameoverMenu)) {
            // The last life is not taken off the counter when the battle is lost.
            r.result = "lost";
            r.lives = 0;
            r.wave = std::max(1, r.wave);
            return withStats(r);
        }
        // Frame time counts too: a battle whose time stood still would never end otherwise.
        if (r.seconds > maxSeconds || engine.time().unscaledTime() - startUnscaled > maxSeconds || engine.quitRequested()) {
            r.result = "unfinished";
            return withStats(r);
        }
        if (now >= nextThought) {
            player.act();
            // Counted from now, not from the missed moment: a frame jumping from 1.0 to 3.0 brings
            // one act and the next at 3.5, not a burst.
            nextThought = now + kThinkEvery;
        }
        engine.step();
    }
}

std::string toJsonLine(const LevelCheckResult& r) {
    ordered_json j;
    j["result"] = r.result;
    if (r.result == "error") {
        j["error"] = r.error;
        return j.dump();
    }
    j["lives"] = r.lives;
    j["wave"] = r.wave;
    j["waves"] = r.waves;
    // Rounded to tenths: 312.46 becomes 3124.6, then 3125, then 312.5.
    j["seconds"] = std::round(r.seconds * 10.0) / 10.0;
    if (!r.stats.is_null()) j["stats"] = r.stats;
    if (!r.offRoad.empty()) {
        auto cell = [](CellPos c) { return ordered_json::array({c.col, c.row}); };
        ordered_json leaks = ordered_json::array();
        for (const RouteLeak& leak : r.offRoad) {
            ordered_json cells = ordered_json::array();
            for (CellPos c : leak.cells)
                cells.push_back(cell(c));
            leaks.push_back({{"route", leak.route}, {"from", cell(leak.from)}, {"to", cell(leak.to)}, {"cells", cells}});
        }
        j["offRoad"] = leaks;
    }
    return j.dump();
}

} // namespace gh
