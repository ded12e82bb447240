// Where the program finds the game data: the command line and the environment first, then the
// folder layouts of a portable copy, an install and the build tree.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty program folder of its own under a path with the process id, and runs
// with GRIDHOLD_DATA unset.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) / ("gridhold_datadir_" + std::to_string(getpid()));
        // A process id can come round again, so leftovers of an earlier run are cleared first.
        fs::remove_all(root);
        fs::create_directories(root / "prefix/bin");
        if (const char* env = std::getenv("GRIDHOLD_DATA")) savedEnv = env;
        // The variable overrides every folder layout, so one set by the developer would decide
        // most of these tests.
        unsetenv("GRIDHOLD_DATA");
    }
    void TearDown() override {
        fs::remove_all(root);
        if (!savedEnv.empty()) setenv("GRIDHOLD_DATA", savedEnv.c_str(), 1);
    }
    // Presence of build.json is what makes a folder count as game data; the last test leaves it
    // out.
    fs::path makeData(const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "build.json") << "[\"MainMenu\"]\n";
        return dir;
    }
    std::string find(const Options& o = {}) { return findDataDir(o, (root / "prefix/bin").string()); }

    fs::path root;
    std::string savedEnv;
};

TEST_F(DataDirTest, AnInstallFindsItsDataRelativeToTheProgramWhereverThePrefixIs) {
    fs::path data = makeData(root / "prefix/bin" / GRIDHOLD_INSTALLED_DATA);
    // The joined path may contain ".." steps, while findDataDir() returns it without them.
    EXPECT_EQ(fs::path(find()), data.lexically_normal());
}

TEST_F(DataDirTest, AnAssetsFolderBesideTheProgramComesBeforeTheInstalledData) {
    makeData(root / "prefix/bin" / GRIDHOLD_INSTALLED_DATA);
    fs::path beside = makeData(root / "prefix/bin/assets");
    EXPECT_EQ(fs::path(find()), beside);
}

TEST_F(DataDirTest, TheBuildTreeFileIsTheLastResortAndNamesTheSourceData) {
    fs::path source = makeData(root / "source/assets");
    // The file ends in a newline and the expected path does not, so the reader has to strip it.
    std::ofstream(root / "prefix/bin/gridhold-source-data") << source.string() << "\n";
    EXPECT_EQ(find(), source.string());
    // A pointer to a folder without game data is ignored.
    std::ofstream(root / "prefix/bin/gridhold-source-data", std::ios::trunc) << (root / "nowhere").string() << "\n";
    // With nothing found, the result is the plain relative name "assets".
    EXPECT_EQ(find(), "assets");
}

TEST_F(DataDirTest, TheCommandLineAndThenTheEnvironmentOverrideEveryLayout) {
    makeData(root / "prefix/bin/assets");
    setenv("GRIDHOLD_DATA", "/from/env", 1);
    // Neither this path nor the one below exists: an explicit choice is returned as given, not
    // skipped in favour of a layout that has data.
    EXPECT_EQ(find(), "/from/env");
    Options o;
    o.data = "/from/command/line";
    EXPECT_EQ(find(o), "/from/command/line");
}

TEST_F(DataDirTest, AFolderWithoutTheBuildListIsNoDataFolder) {
    fs::create_directories(root / "prefix/bin/assets");
    EXPECT_EQ(find(), "assets");
}

} // namespace
} // namespace gh::test
