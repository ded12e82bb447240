// The tower scenario played by the real game binary, as a designer's play-test runs it:
// tests/scenarios/towers_buy_sell.txt on tests/data/scenes/towers_battle.json.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

/// Runs the binary on a script; the exit code and everything it printed.
int runScript(const fs::path& script, std::string& output) {
    const std::string cmd = std::string("\"") + GRIDHOLD_BINARY + "\" --headless --quiet --script \"" + script.string() + "\" 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        output.append(buf.data(), n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TowerScenario, BoughtTowerKillsTheEnemyForItsBountyAndSellsForHalf) {
    const fs::path script = fs::path(GRIDHOLD_TEST_DATA).parent_path() / "scenarios" / "towers_buy_sell.txt";
    ASSERT_TRUE(fs::exists(script)) << script;
    std::string output;
    EXPECT_EQ(runScript(script, output), 0) << output;
    EXPECT_EQ(output.find("error "), std::string::npos) << output;
}

} // namespace
