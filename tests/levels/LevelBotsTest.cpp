// Every battle level is played through by two bots in the real game binary: a player who
// builds a sensible defence and must win with at least one star, and a player who builds
// nothing and must lose. The scripts live in tests/scenarios/levels/ and are written by
// tools/make_levels.py. The shipped data must also pass the binary's own validation.

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Bot {
    int level;
    const char* kind; // "win" or "lose"
};

void PrintTo(const Bot& bot, std::ostream* os) { *os << "level" << bot.level << "_" << bot.kind; }

fs::path scriptOf(const Bot& bot) {
    return fs::path(GRIDHOLD_TEST_DATA).parent_path() / "scenarios" / "levels" /
           ("level" + std::to_string(bot.level) + "_" + bot.kind + ".txt");
}

/// Runs the game binary on the shipped data with these arguments.
int runGame(const std::string& args, std::string& output) {
    return gh::test::runGame(std::string("--data \"") + GRIDHOLD_SOURCE_DATA + "\" " + args, output);
}

/// The lines that tell why a script failed: its error line and a few before it.
std::string tail(const std::string& output, size_t lines = 12) {
    size_t pos = output.size();
    for (size_t k = 0; k <= lines && pos != std::string::npos && pos > 0; ++k)
        pos = output.rfind('\n', pos - 1);
    return pos == std::string::npos ? output : output.substr(pos + 1);
}

class LevelBot : public ::testing::TestWithParam<Bot> {};

TEST_P(LevelBot, PlaysTheLevelToTheExpectedEnd) {
    fs::path script = scriptOf(GetParam());
    ASSERT_TRUE(fs::exists(script)) << script << " is missing";
    std::string output;
    int code = runGame("--headless --quiet --script \"" + script.string() + "\"", output);
    EXPECT_EQ(code, 0) << script.filename().string() << " did not play through:\n" << tail(output);
    EXPECT_EQ(output.find("error "), std::string::npos) << tail(output);
}

TEST(ShippedData, EverySceneAndTemplateValidatesWithoutErrors) {
    std::string output;
    EXPECT_EQ(runGame("--validate", output), 0) << output;
    EXPECT_NE(output.find("validation passed"), std::string::npos) << output;
}

std::string botName(const ::testing::TestParamInfo<Bot>& info) {
    std::string who = std::string(info.param.kind) == "win" ? "SensibleDefenceWinsWithAStar" : "IdlePlayerLoses";
    return "Level" + std::to_string(info.param.level) + who;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBot,
                         ::testing::Values(Bot{1, "win"}, Bot{1, "lose"}, Bot{2, "win"}, Bot{2, "lose"}, Bot{3, "win"}, Bot{3, "lose"},
                                           Bot{4, "win"}, Bot{4, "lose"}, Bot{5, "win"}, Bot{5, "lose"}, Bot{6, "win"}, Bot{6, "lose"},
                                           Bot{7, "win"}, Bot{7, "lose"}, Bot{8, "win"}, Bot{8, "lose"}, Bot{9, "win"}, Bot{9, "lose"},
                                           Bot{10, "win"}, Bot{10, "lose"}, Bot{11, "win"}, Bot{11, "lose"}, Bot{12, "win"},
                                           Bot{12, "lose"}),
                         botName);

} // namespace
