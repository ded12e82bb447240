// The enemy scenarios played by the real game binary, as a designer's play-test runs them:
// tests/scenarios/enemies_wave.txt and tests/scenarios/droid_mtf.txt.

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Plays scenario scripts through the game binary and accepts a run only if it exits with 0 and
// prints no error line. Each test names one script, which is looked up beside the test data
// directory, and a failed run shows the captured output.
fs::path scenario(const std::string& name) { return fs::path(GRIDHOLD_TEST_DATA).parent_path() / "scenarios" / name; }

int runScript(const fs::path& script, std::string& output) { return gh::test::runScenario(script.string(), output); }

void expectPlaysThrough(const std::string& name) {
    fs::path script = scenario(name);
    // ASSERT returns from this helper before anything is run, which is why it returns void.
    ASSERT_TRUE(fs::exists(script)) << script << " is missing";
    std::string output;
    int code = runScript(script, output);
    EXPECT_EQ(code, 0) << name << ":\n" << output;
    EXPECT_EQ(output.find("error "), std::string::npos) << output;
}

TEST(EnemyScenario, WaveWalksItsRouteAndEveryLeaverCostsALife) { expectPlaysThrough("enemies_wave.txt"); }

TEST(EnemyScenario, SentMemberFinishesTheBeatenDroidAndWalksBack) { expectPlaysThrough("droid_mtf.txt"); }

} // namespace
