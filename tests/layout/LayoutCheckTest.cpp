// Every screen of the game, readable and touchable: the scripts of tests/scenarios/layout walk
// them and run the layout check (`check-sizes`, src/app/LayoutCheck.h) on each, in English and
// in Russian, on the reference phone (6.1 inches, 2532 x 1170 at 460 ppi: every text 2.0 mm,
// every control 7 mm and 1 mm from the next) and in a 1280 x 720 desktop window at 96 ppi
// (text 3.0 mm, that is 11.3 px; controls 7 mm). A failure names the screen, the object's path
// and the size found. A new screen gets checked by a `check-sizes NAME` line in a script.

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace gh::test {
namespace {

struct Walk {
    const char* script;  // under tests/scenarios/layout
    const char* display; // the game's options for the screen
    const char* language;
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.script << " " << w.display << " " << w.language; }

class LayoutCheck : public ::testing::TestWithParam<Walk> {};

TEST_P(LayoutCheck, EveryScreenPassesTheSizeCheck) {
    const Walk& w = GetParam();
    const std::string script = scenarioPath(std::string("layout/") + w.script);
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    std::string output;
    // From standard input the walk goes on after a failed check, so one run names every screen's problems.
    const int code = runGame(std::string("--data \"") + GRIDHOLD_SOURCE_DATA + "\" --headless --quiet " + w.display + " --lang " +
                                 w.language + " --script - < \"" + script + "\"",
                             output, false);
    std::istringstream lines(output);
    std::string line, failures;
    int checks = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("error ", 0) == 0) failures += line + "\n";
        if (line.rfind("ok {\"controls\"", 0) == 0 || line.find("problem") != std::string::npos) ++checks;
    }
    EXPECT_GT(checks, 0) << "the walk checked no screen:\n" << output;
    EXPECT_EQ(code, 0) << failures;
    EXPECT_EQ(failures, "");
}

std::string nameOf(const ::testing::TestParamInfo<Walk>& info) {
    std::string script = info.param.script;
    std::string name = script.substr(0, script.find('.')) + (std::string(info.param.display).find("--phone") != std::string::npos ? "Phone" : "Desktop") +
                       (std::string(info.param.language).rfind("ru", 0) == 0 ? "Russian" : "English");
    for (char& c : name)
        if (c == '_') c = 'X';
    return name;
}

constexpr const char* kPhone = "--phone";
constexpr const char* kDesktop = "--size 1280x720 --dpi 96";

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheck,
                         ::testing::Values(Walk{"menu.txt", kPhone, "en_US.UTF-8"}, Walk{"menu.txt", kPhone, "ru_RU.UTF-8"},
                                           Walk{"menu.txt", kDesktop, "en_US.UTF-8"}, Walk{"menu.txt", kDesktop, "ru_RU.UTF-8"}),
                         nameOf);

} // namespace
} // namespace gh::test
