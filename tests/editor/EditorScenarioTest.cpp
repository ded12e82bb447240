// The level editor played by the real game binary on the shipped scene, as a player plays it:
// the scripts of tests/scenarios/editor/ lay out a board, set the level up, fill in its waves
// and play it to a win or a defeat, stop at the board checks, or pan and pinch the board.

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct EditorScript {
    const char* file;
    const char* plays;
};

void PrintTo(const EditorScript& s, std::ostream* os) { *os << s.file; }

class EditorScenario : public testing::TestWithParam<EditorScript> {};

TEST_P(EditorScenario, PlaysThroughWithEveryCheckMet) {
    const std::string script = gh::test::scenarioPath(std::string("editor/") + GetParam().file);
    ASSERT_TRUE(fs::exists(script)) << script;
    std::string output;
    EXPECT_EQ(gh::test::runScenario(script, output), 0) << GetParam().plays << "\n" << output;
    EXPECT_EQ(output.find("error "), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, EditorScenario,
    testing::Values(EditorScript{"editor_one_level.txt",
                                 "a second wave never confirmed with Next: checked, saved, copied and played alike"},
                    EditorScript{"editor_routes.txt", "a bend without a waypoint marked, reported, played, then traced; a fork refused"},
                    EditorScript{"editor_panel_aside.txt", "the wave panel moves off the spawn point it edits"},
                    EditorScript{"editor_win.txt", "a laid-out board with two routes, won with towers on its tower places, "
                                                   "paying no lobby money, and back in the editor"},
                    EditorScript{"editor_lose.txt", "a road with no towers and no lives to spare, lost, restarted, lost again"},
                    EditorScript{"editor_board_checks.txt", "the wave panel's board checks, in Russian"},
                    EditorScript{"editor_zoom.txt", "taps place pieces; pans and pinches, zoomed in or not, do not"}),
    [](const testing::TestParamInfo<EditorScript>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

// The scene and its templates are written by tools/make_editor.py; a change to the battle UI
// they are derived from, or to the generator, must be followed by a run of it.
TEST(EditorScene, ShippedFilesAreWhatTheGeneratorWrites) {
    const fs::path root = fs::path(GRIDHOLD_TEST_DATA).parent_path().parent_path();
    const fs::path tool = root / "tools" / "make_editor.py";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to run tools/make_editor.py";
    const std::string cmd = "python3 \"" + tool.string() + "\" --check 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buf[512];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        output.append(buf, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run python3 tools/make_editor.py:\n" << output;
}

} // namespace
