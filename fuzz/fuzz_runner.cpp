// Scenario runner lines from the fuzzer: every line is split into words, every word read as a
// selector and a value, and the commands that only look or set (get, count, expect, set) run
// against a battle scene. Commands that play frames are left out: their length is the input's.

#include "FuzzSupport.h"

#include "runtime/Address.h"
#include "testbench/ScenarioRunner.h"

#include <sstream>

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Game& game = fuzz::game();
    static std::ostringstream out;
    static ScenarioRunner runner(game.engine(), out);
    static int inputs = 0;
    // A fresh battle now and then, so that what `set` changed does not pile up.
    if (inputs++ % 200 == 0) {
        bool failed = false;
        (void)runner.execute("scene level1", 1, failed);
    }
    std::istringstream lines(fuzz::text(data, size));
    int lineNo = 0;
    for (std::string line; std::getline(lines, line) && lineNo < 16;) {
        for (const ScenarioRunner::Token& t : ScenarioRunner::tokenize(line).valueOr({})) {
            (void)address::parseSelector(t.raw);
            (void)ScenarioRunner::parseValue(t);
        }
        std::string first = line.substr(0, line.find(' '));
        if (first == "get" || first == "count" || first == "expect" || first == "set") {
            bool failed = false;
            (void)runner.execute(line, ++lineNo, failed);
        }
    }
    out.str("");
    return 0;
}
