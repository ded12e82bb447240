// A seeded monkey player: random taps, clicks, keys, waits, drop-downs, sliders, scene changes
// and odd preference values over every scene of the build list, played through the scenario
// runner until it has fought its share of battles. Every line it plays goes to a script file
// first, so a crash or a failure leaves a script that replays it:
//     build/gridhold --headless --script <the file printed at the start>

#include "support/HeadlessFixture.h"

#include "runtime/Button.h"
#include "runtime/Dropdown.h"
#include "runtime/Slider.h"
#include "testbench/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include <unistd.h>

namespace gh::test {
namespace {

constexpr int kBattlesPerSeed = 10;   // five seeds: 50 battles in all
constexpr int kFramesPerBattle = 900; // then the monkey walks off to another scene
constexpr int kFramesOfABattle = 300; // a visit to a battle scene this long counts as a battle
constexpr int kMaxLines = 20000;      // a bound on the whole session, whatever happens
constexpr const char* kOddKeys[] = {
    "levels", "MonInLob", "CountOfBarrelsForTurrets", "MTF-Unit", "Language", "CountForAds", "starsOfLevel1", "DamageOfSMG", "RangeOfGL"};
constexpr const char* kOddValues[] = {"-1",
                                      "0",
                                      "1",
                                      "3",
                                      "9",
                                      "2147483647",
                                      "-2147483648",
                                      "\"\"",
                                      "\"Russian\"",
                                      "\"English\"",
                                      "\"\\xff\"",
                                      "\"MTF_Nu-7\"",
                                      "\"WhatIsTis???\""};

class Monkey {
public:
    Monkey(Engine& engine, unsigned seed) : engine_(&engine), rng_(seed) {}

    /// The next line to play.
    std::string next() {
        Scene& s = engine_->scene();
        int roll = pick(100);
        if (roll < 25) return "tap screen " + std::to_string(pick(1920)) + " " + std::to_string(pick(1080));
        if (roll < 45) {
            std::vector<GameObject*> buttons;
            for (Button* b : s.findAll<Button>())
                if (b->gameObject().activeInHierarchy()) buttons.push_back(&b->gameObject());
            if (!buttons.empty()) return "click " + quoted(buttons[static_cast<size_t>(pick(static_cast<int>(buttons.size())))]->path());
        }
        if (roll < 52) return "tap cell " + std::to_string(pick(24) - 1) + " " + std::to_string(pick(15) - 1);
        if (roll < 55) return "hover screen " + std::to_string(pick(1920)) + " " + std::to_string(pick(1080));
        if (roll < 60) return "key escape";
        if (roll < 62) {
            auto all = s.findAll<Dropdown>();
            if (!all.empty())
                return "dropdown " + quoted(all[static_cast<size_t>(pick(static_cast<int>(all.size())))]->gameObject().path()) + " " +
                       std::to_string(pick(5) - 1);
        }
        if (roll < 64) {
            auto all = s.findAll<Slider>();
            if (!all.empty())
                return "slider " + quoted(all[static_cast<size_t>(pick(static_cast<int>(all.size())))]->gameObject().path()) + " " +
                       std::to_string(pick(300) / 100.0 - 1.0);
        }
        if (roll < 68)
            return std::string("prefs set ") + kOddKeys[pick(std::size(kOddKeys))] + " " + kOddValues[pick(std::size(kOddValues))];
        if (roll < 69) return "scene " + engine_->buildList()[static_cast<size_t>(pick(static_cast<int>(engine_->buildList().size())))];
        return "frames " + std::to_string(1 + pick(60));
    }
    /// Another scene, when a battle has gone on long enough.
    std::string walkOff() {
        return "scene " + engine_->buildList()[static_cast<size_t>(pick(static_cast<int>(engine_->buildList().size())))];
    }

private:
    int pick(size_t n) { return static_cast<int>(std::uniform_int_distribution<size_t>(0, n - 1)(rng_)); }
    static std::string quoted(const std::string& path) {
        std::string out = "\"";
        for (char c : path) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }
    Engine* engine_;
    std::mt19937 rng_;
};

class MonkeyTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(MonkeyTest, RandomPlayOverEverySceneNeverEndsTheGame) {
    const unsigned seed = GetParam();
    std::string script = ::testing::TempDir() + "gridhold_monkey_" + std::to_string(seed) + "_" + std::to_string(getpid()) + ".txt";
    std::cout << "monkey seed " << seed << ": replay with gridhold --headless --script " << script << std::endl;
    std::ofstream file(script, std::ios::trunc);

    HeadlessBackend backend;
    MemoryPrefs prefs;
    Log log;
    log.setEcho(false);
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScenarioRunner> runner;
    std::ostringstream answers;
    auto newSession = [&] {
        // A quit from the menu ends the session; the next one starts as a new run of the game.
        runner.reset();
        engine = std::make_unique<Engine>(backend, prefs, log, assetsDir());
        runner = std::make_unique<ScenarioRunner>(*engine, answers);
    };
    newSession();

    int battles = 0, lineNo = 0;
    long long sceneStart = 0;
    bool counted = false;
    const Scene* current = nullptr;
    Monkey monkey(*engine, seed);
    std::vector<std::string> played;
    for (std::string line = "scene MainMenu"; battles < kBattlesPerSeed && lineNo < kMaxLines; line = monkey.next()) {
        if (engine->time().frameCount() - sceneStart > kFramesPerBattle) line = monkey.walkOff();
        file << line << '\n' << std::flush;
        played.push_back(line);
        bool failed = false;
        try {
            (void)runner->execute(line, ++lineNo, failed);
        } catch (const std::exception& e) {
            FAIL() << "seed " << seed << ", line " << lineNo << " \"" << line << "\" threw " << e.what() << "; script: " << script;
        }
        if (engine->quitRequested()) {
            newSession();
            monkey = Monkey(*engine, seed + static_cast<unsigned>(lineNo));
            file << "# the game quit here; a new run starts\n";
            current = nullptr;
            sceneStart = 0;
            continue;
        }
        if (&engine->scene() != current) {
            current = &engine->scene();
            sceneStart = engine->time().frameCount();
            counted = false;
        }
        if (!counted && current->name().rfind("level", 0) == 0 && engine->time().frameCount() - sceneStart >= kFramesOfABattle) {
            counted = true;
            ++battles;
        }
        if (log.lines().size() > 5000) log.clear();
    }
    std::cout << "monkey seed " << seed << ": " << battles << " battles in " << lineNo << " lines" << std::endl;
    EXPECT_EQ(battles, kBattlesPerSeed) << "seed " << seed << " played " << lineNo << " lines; script: " << script;
    file.close();
    std::filesystem::remove(script);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

} // namespace
} // namespace gh::test
