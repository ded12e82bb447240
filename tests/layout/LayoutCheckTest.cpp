// Every screen of the game, readable and touchable: the scripts of tests/scenarios/layout walk
// them and run the layout check (`check-sizes`, src/testbench/LayoutCheck.h) on each, in English and
// in Russian, on the reference phone (6.1 inches, 2532 x 1170 at 460 ppi: every text 2.0 mm,
// every control 7 mm and 1 mm from the next) and in a 1280 x 720 desktop window at 96 ppi
// (text 2.3 mm, that is 9 px, the desktop's smallest; controls 7 mm). A failure names the screen, the object's path
// and the size found. A new screen gets checked by a `check-sizes NAME` line in a script.

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// What the check finds on a screen with every kind of fault, each named with its object and the
// size found; what lies under an opaque panel is no part of the screen.
TEST(LayoutCheckRules, EachFaultIsNamedWithItsObjectAndTheSizeFound) {
    const std::string scene = ::testing::TempDir() + "/layout_faults.json";
    std::ofstream(scene) << R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Small", "components": [{"type": "RectTransform", "anchoredPosition": [-600, 300], "sizeDelta": [80, 80]},
                                         {"type": "Image"}, {"type": "Button"}]},
        {"name": "Near", "components": [{"type": "RectTransform", "anchoredPosition": [-450, 300], "sizeDelta": [200, 200]},
                                        {"type": "Image"}, {"type": "Button"}]},
        {"name": "Card", "components": [{"type": "RectTransform", "anchoredPosition": [300, 300], "sizeDelta": [200, 100]},
                                        {"type": "Image", "color": [0.2, 0.2, 0.2, 1]}], "children": [
          {"name": "Wide", "components": [{"type": "RectTransform", "sizeDelta": [600, 60]},
                                          {"type": "Text", "text": "Far too long for its card", "fontSize": 40, "wrap": false}]}]},
        {"name": "Counter", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [170, 100]},
                                           {"type": "Text", "text": "ENERGY: 350", "fontSize": 34}]},
        {"name": "Squeezed", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [60, 20]},
                                            {"type": "Text", "text": "Unreadable", "fontSize": 34, "wrap": false}]},
        {"name": "Over", "components": [{"type": "RectTransform", "anchoredPosition": [-500, -100], "sizeDelta": [400, 60]},
                                        {"type": "Text", "text": "First words", "fontSize": 40}]},
        {"name": "Under", "components": [{"type": "RectTransform", "anchoredPosition": [-480, -110], "sizeDelta": [400, 60]},
                                         {"type": "Text", "text": "Second words", "fontSize": 40}]},
        {"name": "Count1", "components": [{"type": "RectTransform", "anchoredPosition": [200, -300], "sizeDelta": [100, 60]},
                                          {"type": "Text", "text": "x20", "fontSize": 40, "alignment": 5, "wrap": false}]},
        {"name": "Count2", "components": [{"type": "RectTransform", "anchoredPosition": [300, -300], "sizeDelta": [100, 60]},
                                          {"type": "Text", "text": "x10", "fontSize": 40, "alignment": 3, "wrap": false}]},
        {"name": "Hidden", "components": [{"type": "RectTransform", "anchoredPosition": [600, -300], "sizeDelta": [40, 40]},
                                          {"type": "Image"}, {"type": "Button"}, {"type": "Text", "text": "tiny", "fontSize": 5}]},
        {"name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [600, -300], "sizeDelta": [300, 300]},
                                         {"type": "Image", "color": [0, 0, 0, 1]}]}]}]})";
    const std::string script = ::testing::TempDir() + "/layout_faults.txt";
    std::ofstream(script) << "scene-file \"" << scene << "\"\ncheck-sizes faults\n";
    std::string output;
    EXPECT_EQ(
        runGame(std::string("--data \"") + GRIDHOLD_SOURCE_DATA + "\" --headless --quiet --phone --script \"" + script + "\"", output), 1);
    for (const char* found : {"error 2: faults: 8 problems", "Canvas/Small: control is 4.8 mm x 4.8 mm, under 7.0 mm",
                              "Canvas/Small: control is 0.6 mm from Canvas/Near, under 1.0 mm",
                              "Canvas/Card/Wide: text \"Far too long for its card\" reaches out of its card",
                              "Canvas/Counter: text \"ENERGY: 350\" wraps the number \"350\" away from \"ENERGY:\"",
                              "Canvas/Squeezed: text \"Unreadable\" is 1.0 mm high (18 px), under 2.0 mm",
                              "Canvas/Squeezed: text \"Unreadable\" does not fit its box of 3.6 mm x 1.2 mm",
                              "Canvas/Under: text \"Second words\" lies over the text \"First words\" of Canvas/Over",
                              "Canvas/Count2: text \"x10\" runs into the text \"x20\" of Canvas/Count1"})
        EXPECT_NE(output.find(found), std::string::npos) << found << "\n" << output;
    EXPECT_EQ(output.find("Hidden"), std::string::npos) << "what the panel covers is not on the screen";
}

std::string nameOf(const ::testing::TestParamInfo<Walk>& info) {
    std::string script = info.param.script;
    std::string name = script.substr(0, script.find('.')) +
                       (std::string(info.param.display).find("--phone") != std::string::npos ? "Phone" : "Desktop") +
                       (std::string(info.param.language).rfind("ru", 0) == 0 ? "Russian" : "English");
    for (char& c : name)
        if (c == '_') c = 'X';
    return name;
}

constexpr const char* kPhone = "--phone";
constexpr const char* kDesktop = "--size 1280x720 --dpi 96";

std::vector<Walk> walks() {
    std::vector<Walk> all;
    for (const char* script : {"menu.txt", "battle.txt", "tutorial.txt", "editor.txt", "editor_checks.txt", "results.txt"})
        for (const char* display : {kPhone, kDesktop})
            for (const char* language : {"en_US.UTF-8", "ru_RU.UTF-8"})
                all.push_back({script, display, language});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheck, ::testing::ValuesIn(walks()), nameOf);

} // namespace
} // namespace gh::test
