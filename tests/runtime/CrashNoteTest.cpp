// The crash note's writer: what the handlers write, read back without a crash.

#include "runtime/CrashNote.h"
#include "runtime/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace gh {
namespace {

namespace fs = std::filesystem;

// Fills a log past what the crash note keeps, writes the note by a direct call and compares the
// file with the expected text. The log is installed before the lines are written to it, and the
// file is read after write() has returned.
TEST(CrashNoteTest, TheNoteHoldsTheVersionSceneWhatAndTheLastFiftyLogLines) {
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("gridhold-crash-note-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log log;
    log.setEcho(false);
    CrashNote::install(dir.string(), "gridhold 9.9.9", log);
    CrashNote::setScene("level3");
    for (int i = 0; i < 60; ++i)
        log.info("line " + std::to_string(i));
    log.error(std::string(1000, 'x')); // cut to what a line keeps
    CrashNote::write("a test");
    CrashNote::resetForTests();

    std::ifstream in(dir / "crash.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string note = ss.str();
    EXPECT_EQ(
        note.rfind("Gridhold crash note\nversion: gridhold 9.9.9\nwhat: a test\nscene: level3\n\nlast log lines:\ninfo: line 11\n", 0), 0u)
        << note;
    EXPECT_EQ(note.find("info: line 10\n"), std::string::npos);
    EXPECT_NE(note.find("info: line 59\nerror: " + std::string(CrashNote::kLineBytes, 'x') + "\n"), std::string::npos) << note;
    fs::remove_all(dir);
}

} // namespace
} // namespace gh
