// Every level's bots play their battle again, and what the battle came to is compared, field
// for field, with the record stored in tests/levels/golden/: the money, lives, wave and enemies
// alive after each of the bot's waits, and at the end every tower, enemy, projectile, the
// spawner and the battle manager with all their fields, positions and rotations, the shots each
// tower fired, the preferences and the log. A change to the runtime or to a rule that alters a
// single kill, shot or step shows here, even when the bot still wins.
//
// When levels, bots or rules change on purpose, the records are written again with
//     tools/golden_battles.sh
// and the difference is reviewed in the commit like any other change.

#include "runtime/Json.h"
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using gh::json;

constexpr const char* kRegenerate = "tools/golden_battles.sh";
constexpr size_t kDifferencesShown = 12;

/// Components whose objects take part in the battle; their objects are recorded whole.
const std::vector<std::string> kBattleComponents = {"GameManagerScr",     "EnemySpawnScr", "EnemyScr", "TowerScr",
                                                    "TowerProjectileScr", "UndyingDroid",  "MTFScr",   "PrepeareMTFScr"};
/// Settings copied from the scene that say nothing about how the battle went, and would only
/// make the record long: the spawner's wave table and each enemy's copy of its route.
const std::vector<std::pair<std::string, std::string>> kSettingsLeftOut = {{"EnemySpawnScr", "waves"}, {"EnemyScr", "_wayPoints"}};

/// What the runner is asked after each of the bot's waits.
const std::vector<std::pair<std::string, std::string>> kProbes = {
    {"GameMoney", "get @GameManagerScr.GameMoney"},
    {"LivesCount", "get @GameManagerScr.LivesCount"},
    {"WaveCount", "get @GameManagerScr.WaveCount"},
    {"EnemiesAlive", "get @EnemySpawnScr.EnemiesAlive"},
    {"enemies", "count @EnemyScr"},
    {"projectiles", "count @TowerProjectileScr"},
};

struct Bot {
    int level;
    std::string kind; // "win" or "lose"
    [[nodiscard]] std::string name() const { return "level" + std::to_string(level) + "_" + kind; }
};

void PrintTo(const Bot& bot, std::ostream* os) { *os << bot.name(); }

fs::path scriptOf(const Bot& bot) { return fs::path(GRIDHOLD_TEST_DATA).parent_path() / "scenarios" / "levels" / (bot.name() + ".txt"); }
fs::path recordOf(const Bot& bot) { return fs::path(GRIDHOLD_TEST_DATA).parent_path() / "levels" / "golden" / (bot.name() + ".json"); }

bool isBattleObject(const json& object) {
    const json& components = object["components"];
    for (const std::string& c : kBattleComponents)
        if (components.contains(c)) return true;
    return false;
}

/// The battle's part of a whole state dump.
json battleOf(const json& dump) {
    json battle;
    for (const char* key : {"scene", "frame", "time", "timeScale", "prefs", "log"})
        battle[key] = dump.value(key, json());
    json objects = json::array();
    for (const json& o : dump.value("objects", json::array())) {
        if (!isBattleObject(o)) continue;
        json kept = o;
        for (const auto& [component, field] : kSettingsLeftOut)
            if (kept["components"].contains(component)) kept["components"][component].erase(field);
        objects.push_back(std::move(kept));
    }
    battle["objects"] = std::move(objects);
    return battle;
}

/// Plays the bot with a probe after every wait and a dump at the end; the record it makes.
json play(const Bot& bot, std::string& failure) {
    std::ifstream in(scriptOf(bot));
    if (!in) {
        failure = scriptOf(bot).string() + " is missing";
        return {};
    }
    // Blank and comment lines are left out so that answer k belongs to command k.
    std::vector<std::string> commands;
    std::vector<std::pair<std::string, size_t>> checkpoints; // each wait, and where its probes start
    for (std::string line; std::getline(in, line);) {
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        commands.push_back(line);
        if (line.compare(first, 5, "wait ") == 0 || line.compare(first, 7, "frames ") == 0) {
            checkpoints.emplace_back(line.substr(first), commands.size());
            for (const auto& probe : kProbes)
                commands.push_back(probe.second);
        }
    }
    commands.emplace_back("dump");

    fs::path probed = fs::temp_directory_path() / ("gridhold-golden-" + bot.name() + "-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(probed);
        for (const std::string& c : commands)
            out << c << '\n';
    }
    std::string output;
    int code = gh::test::runGame(
        std::string("--data \"") + GRIDHOLD_SOURCE_DATA + "\" --headless --quiet --script \"" + probed.string() + "\"", output, false);
    fs::remove(probed);

    std::vector<std::string> answers;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        answers.push_back(line);
    if (code != 0 || answers.size() != commands.size()) {
        failure = "the bot did not play through (exit code " + std::to_string(code) +
                  "); its last answer: " + (answers.empty() ? std::string("none") : answers.back());
        return {};
    }

    json record;
    record["bot"] = bot.name();
    json probes = json::array();
    for (const auto& [wait, from] : checkpoints) {
        json point;
        point["after"] = wait;
        for (size_t i = 0; i < kProbes.size(); ++i) {
            const std::string& a = answers[from + i];
            point[kProbes[i].first] = a.rfind("ok ", 0) == 0 ? json::parse(a.substr(3), nullptr, false) : json(a);
        }
        probes.push_back(std::move(point));
    }
    record["checkpoints"] = std::move(probes);
    const std::string& last = answers.back();
    json dump = last.rfind("ok ", 0) == 0 ? json::parse(last.substr(3), nullptr, false) : json();
    if (!dump.is_object()) {
        failure = "the final dump did not answer with a state: " + last.substr(0, 200);
        return {};
    }
    record["final"] = battleOf(dump);
    return record;
}

/// The places where two records differ, as "path: expected X, found Y".
void differences(const json& want, const json& got, const std::string& at, std::vector<std::string>& out) {
    if (out.size() >= kDifferencesShown) return;
    if (want.type() == got.type() && want.is_object()) {
        for (auto it = want.begin(); it != want.end(); ++it) {
            if (got.contains(it.key()))
                differences(it.value(), got[it.key()], at + "/" + it.key(), out);
            else if (out.size() < kDifferencesShown)
                out.push_back(at + "/" + it.key() + ": expected " + it.value().dump().substr(0, 160) + ", missing");
        }
        for (auto it = got.begin(); it != got.end(); ++it)
            if (!want.contains(it.key()) && out.size() < kDifferencesShown)
                out.push_back(at + "/" + it.key() + ": not expected, found " + it.value().dump().substr(0, 160));
        return;
    }
    if (want.type() == got.type() && want.is_array() && want.size() == got.size()) {
        for (size_t i = 0; i < want.size(); ++i)
            differences(want[i], got[i], at + "/" + std::to_string(i), out);
        return;
    }
    if (want != got) out.push_back(at + ": expected " + want.dump().substr(0, 160) + ", found " + got.dump().substr(0, 160));
}

class GoldenBattle : public ::testing::TestWithParam<Bot> {};

TEST_P(GoldenBattle, PlaysExactlyAsRecorded) {
    const Bot& bot = GetParam();
    std::string failure;
    json got = play(bot, failure);
    ASSERT_TRUE(failure.empty()) << bot.name() << ": " << failure;

    const fs::path file = recordOf(bot);
    if (std::getenv("GRIDHOLD_WRITE_GOLDEN")) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << got.dump(1) << '\n';
        GTEST_SKIP() << "wrote " << file.string();
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << file.string() << " is missing; write it with " << kRegenerate;
    json want = json::parse(in, nullptr, false);
    ASSERT_FALSE(want.is_discarded()) << file.string() << " is not valid JSON; write it again with " << kRegenerate;

    std::vector<std::string> diff;
    differences(want, got, "", diff);
    if (!diff.empty()) {
        std::string shown;
        for (const std::string& d : diff)
            shown += "  " + d + "\n";
        ADD_FAILURE() << bot.name() << " played differently from its record " << file.filename().string() << ":\n"
                      << shown << "If levels, bots or rules changed on purpose, write the records again with " << kRegenerate
                      << " and review their difference; if only the engine changed, the change altered the battle.";
    }
}

std::string botName(const ::testing::TestParamInfo<Bot>& info) {
    return "Level" + std::to_string(info.param.level) + (info.param.kind == "win" ? "WinningBot" : "IdleBot");
}

/// Every bot script of tests/scenarios/levels/, so a new level is covered from its first bot.
std::vector<Bot> everyBot() {
    std::vector<Bot> bots;
    const fs::path folder = fs::path(GRIDHOLD_TEST_DATA).parent_path() / "scenarios" / "levels";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string stem = entry.path().stem().string();
        int level = 0;
        char kind[8] = {};
        if (entry.path().extension() == ".txt" && std::sscanf(stem.c_str(), "level%d_%7s", &level, kind) == 2 &&
            (std::string(kind) == "win" || std::string(kind) == "lose"))
            bots.push_back({level, kind});
    }
    // By level, the winning bot first.
    std::sort(bots.begin(), bots.end(),
              [](const Bot& a, const Bot& b) { return a.level != b.level ? a.level < b.level : a.kind > b.kind; });
    return bots;
}

INSTANTIATE_TEST_SUITE_P(Levels, GoldenBattle, ::testing::ValuesIn(everyBot()), botName);

} // namespace
