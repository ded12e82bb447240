// The tower scenario played by the real game binary, as a designer's play-test runs it:
// tests/scenarios/towers_buy_sell.txt on tests/data/scenes/towers_battle.json.

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int runScript(const fs::path& script, std::string& output) { return gh::test::runScenario(script.string(), output); }

TEST(TowerScenario, BoughtTowerKillsTheEnemyForItsBountyAndSellsForHalf) {
    const fs::path script = fs::path(GRIDHOLD_TEST_DATA).parent_path() / "scenarios" / "towers_buy_sell.txt";
    ASSERT_TRUE(fs::exists(script)) << script;
    std::string output;
    EXPECT_EQ(runScript(script, output), 0) << output;
    EXPECT_EQ(output.find("error "), std::string::npos) << output;
}

} // namespace
