// The enemy scenarios played by the real game binary, as a designer's play-test runs them:
// tests/scenarios/enemies_wave.txt and tests/scenarios/droid_mtf.txt.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path scenario(const std::string& name) { return fs::path(GRIDHOLD_TEST_DATA).parent_path() / "scenarios" / name; }

/// Runs the binary on a script; the exit code and everything it printed.
int runScript(const fs::path& script, std::string& output) {
    std::string cmd = std::string("\"") + GRIDHOLD_BINARY + "\" --headless --quiet --script \"" + script.string() + "\" 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        output.append(buf.data(), n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void expectPlaysThrough(const std::string& name) {
    fs::path script = scenario(name);
    ASSERT_TRUE(fs::exists(script)) << script << " is missing";
    std::string output;
    int code = runScript(script, output);
    EXPECT_EQ(code, 0) << name << ":\n" << output;
    EXPECT_EQ(output.find("error "), std::string::npos) << output;
}

TEST(EnemyScenario, WaveWalksItsRouteAndEveryLeaverCostsALife) { expectPlaysThrough("enemies_wave.txt"); }

TEST(EnemyScenario, SentMemberFinishesTheBeatenDroidAndWalksBack) { expectPlaysThrough("droid_mtf.txt"); }

} // namespace
