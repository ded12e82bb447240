#pragma once
// Runs the game program itself, as scenario and bot tests do.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace gh::test {

/// A file under tests/scenarios.
inline std::string scenarioPath(const std::string& relative) { return std::string(GRIDHOLD_TEST_DATA) + "/../scenarios/" + relative; }

/// Runs the game with these arguments; its exit code (-1 when it did not exit normally), and
/// what it printed in `output`: standard output, and standard error unless told otherwise.
inline int runGame(const std::string& args, std::string& output, bool withStandardError = true) {
    std::string cmd = std::string("\"") + GRIDHOLD_BINARY + "\" " + args + (withStandardError ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buf{};
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;)
        output.append(buf.data(), n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A scenario script through the headless game (quiet log).
inline int runScenario(const std::string& script, std::string& output, const std::string& extraArgs = "") {
    return runGame("--headless --quiet " + extraArgs + (extraArgs.empty() ? "" : " ") + "--script \"" + script + "\"", output);
}

} // namespace gh::test
