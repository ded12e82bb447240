// The command line: every bad option or unusable path ends with a clear message on standard
// error and a failing exit code, never a quiet success.

#include "support/GameProcess.h"

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gh::test {
namespace {

// One refused command line: args is handed to runGame() as a single string, code must match
// exactly, and name also becomes the test's suffix, so it has to be unique and made of letters,
// digits or underscores.
struct BadCommandLine {
    const char* name;
    std::string args;
    int code;
    const char* message; // part of what the program printed
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the struct's raw bytes.
void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.name; }

class BadCommandLineTest : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, EndsWithAMessageAndAFailingExitCode) {
    std::string output;
    EXPECT_EQ(runGame(GetParam().args, output), GetParam().code) << output;
    EXPECT_NE(output.find(GetParam().message), std::string::npos) << output;
}

// Begins with a space so that it can be appended straight to other options; the quotes keep a path
// with spaces in one word.
const std::string data = std::string(" --data '") + GRIDHOLD_TEST_DATA + "'";

// Code 2 marks an option refused for its value and also the log file that cannot be opened; code 1
// marks missing data, a scene that does not load and a dump that cannot be written. 4294968576 is
// 2^32 + 1280, so cut to 32 bits it would pass as a width of 1280. UnwritableDump runs one frame
// because the dump is only tried on exit.
INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLineTest,
    ::testing::Values(BadCommandLine{"ValidateWithoutData", "--validate --data /nonexistent/gridhold", 1,
                                     "no game data in \"/nonexistent/gridhold\""},
                      BadCommandLine{"SizeBeyondTheIntRange", "--headless --size 4294968576x720", 2, "--size takes WxH"},
                      BadCommandLine{"SizeWithASign", "--headless --size -1280x720", 2, "--size takes WxH"},
                      BadCommandLine{"FramesBeyondTheIntRange", "--headless --frames 99999999999", 2, "--frames takes a count"},
                      BadCommandLine{"EmptyPreferenceFile", "--headless --prefs ''", 2, "--prefs needs a file or folder name"},
                      BadCommandLine{"EmptyDataFolder", "--headless --data ''", 2, "--data needs a file or folder name"},
                      BadCommandLine{"UnwritableDump",
                                     "--headless --quiet --frames 1 --scene RuntimeFirst --dump-on-exit /nonexistent/dir/state.json" + data,
                                     1, "cannot write the state to /nonexistent/dir/state.json"},
                      BadCommandLine{"UnwritableLog", "--headless --frames 1 --log /nonexistent/dir/log.txt" + data, 2,
                                     "cannot write the log file /nonexistent/dir/log.txt"},
                      BadCommandLine{"TemplateGivenAsASceneFile",
                                     "--headless --quiet --frames 1 --scene-file '" + std::string(GRIDHOLD_TEST_DATA) +
                                         "/Resources/Prefabs/Test/Runtime/Tower.json'" + data,
                                     1, "a scene file is {\"objects\": [...]}; scene not loaded"},
                      BadCommandLine{"UnknownRenderer", "--renderer fast", 2, "--renderer takes auto, gpu or software"},
                      BadCommandLine{"DensityBelowAnyScreens", "--headless --dpi 10", 2, "--dpi takes pixels per inch, 50 to 2000"},
                      BadCommandLine{"UnknownOption", "--headless --jump", 2, "unknown option \"--jump\""}),
    [](const auto& info) { return std::string(info.param.name); });

// =============================================================================================
// [SECTION] the table of options, in the program itself
// =============================================================================================

Result<Options> parse(std::vector<std::string> words) {
    // Takes the place of argv[0], the program's name. The insert has to come before the pointers
    // are collected, since it can move the strings they point into.
    words.insert(words.begin(), "gridhold");
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    // The pointers lead into this function's own copy of the words and are valid until it returns.
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Also covers two lenient spellings: a capital X in the size, and "ready" for the advert service.
TEST(CommandLineTableTest, OptionsSetTheirSettingsAndAStartSceneIsNoted) {
    const Result<Options> parsed =
        parse({"--headless", "--scene", "level3", "--size", "800X600", "--frame-time", "0.02", "--ads", "ready", "--quiet"});
    // Stops the test here on a refusal, because the next line dereferences the result.
    ASSERT_TRUE(parsed) << parsed.error();
    const Options& o = *parsed;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.scene, "level3");
    EXPECT_TRUE(o.sceneGiven);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
    EXPECT_EQ(o.ads, "test"); // the older name of the test service

    // A lone dash has to be taken as the value of --script, not as another option.
    const Result<Options> plain = parse({"--script", "-", "--record", "run.json"});
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_FALSE(plain->sceneGiven); // the script's own first scene
    EXPECT_EQ(plain->script, "-");
    EXPECT_EQ(plain->record, "run.json");
}

TEST(CommandLineTableTest, AnOptionWithoutItsValueIsRefusedByName) {
    // --scene is the last word, so there is nothing left to take as its value.
    const Result<Options> cut = parse({"--headless", "--scene"});
    EXPECT_FALSE(cut);
    EXPECT_EQ(cut.error(), "--scene needs a value");
    // Here a value is present but not a known one, so the message lists the accepted words;
    // "ready" works too, as tested above, but is not listed.
    const Result<Options> unknown = parse({"--ads", "sometimes"});
    EXPECT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), "--ads takes test, never or none");
}

} // namespace
} // namespace gh::test
