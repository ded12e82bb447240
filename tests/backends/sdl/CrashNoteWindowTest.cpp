// The crash note of the game in a window: a crash on purpose (--debug-crash) leaves its note in
// the data folder and keeps the preference file as it was; the next start says where the note
// is, in the log and on the main menu, and the start after that says nothing.

#include "menu/CrashNoticeScr.h"
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class CrashNoteWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drawn off screen and silent: no display is needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root);
    }
    /// A profile of its own for each kind of crash.
    fs::path profile(const std::string& name) {
        const fs::path dir = root / name;
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.json") << R"({"Language": "English", "MonInLob": 5, "levels": 3})";
        return dir;
    }
    int play(const fs::path& dir, const std::string& args, std::string& out) {
        return runGame("--quiet --size 640x360 --prefs \"" + (dir / "prefs.json").string() + "\" " + args, out);
    }

    fs::path root = fs::temp_directory_path() / ("gridhold-crash-" + std::to_string(getpid()));
};

TEST_F(CrashNoteWindowTest, ADeliberateCrashLeavesItsNoteAndTheNextStartShowsTheNotice) {
    struct Case {
        const char* kind;
        const char* what;
    };
    for (const Case& c : {Case{"segv", "signal SIGSEGV (invalid memory access)"}, Case{"abort", "signal SIGABRT (abort)"},
                          Case{"exception", "uncaught exception: a deliberate crash (--debug-crash exception)"}}) {
        SCOPED_TRACE(c.kind);
        const fs::path dir = profile(c.kind);
        const std::string prefsBefore = readFile(dir / "prefs.json");
        std::string out;
        // The run ends by its signal (the shell that runs it says 128 + the signal).
        EXPECT_GT(play(dir, std::string("--debug-crash ") + c.kind, out), 128) << out;
        const std::string note = readFile(dir / "crash.txt");
        EXPECT_EQ(note.rfind("Gridhold crash note\nversion: gridhold ", 0), 0u) << note;
        EXPECT_NE(note.find(std::string("\nwhat: ") + c.what + "\n"), std::string::npos) << note;
        EXPECT_NE(note.find("\nscene: MainMenu\n"), std::string::npos) << note;
        EXPECT_NE(note.find("\nlast log lines:\ninfo: SDL: "), std::string::npos) << note;
#ifdef __GLIBC__
        EXPECT_NE(note.find("\nstack:\n"), std::string::npos) << note;
        EXPECT_NE(note.find("gridhold("), std::string::npos) << note;
#endif
        EXPECT_EQ(readFile(dir / "prefs.json"), prefsBefore);
    }

    // The next start: the note moves aside, and the log and the menu say where it is.
    const fs::path dir = root / "segv";
    const fs::path seen = dir / "last-crash.txt";
    std::ofstream(dir / "notice.txt") << "scene MainMenu\nexpect text Canvas/CrashNotice == \""
                                      << CrashNoticeScr::noticeFor(seen.string(), false) << "\"\nexpect text Canvas/Hint != \"\"\n";
    std::string out;
    EXPECT_EQ(play(dir, "--log \"" + (dir / "second.log").string() + "\" --script \"" + (dir / "notice.txt").string() + "\"", out), 0)
        << out;
    EXPECT_NE(readFile(dir / "second.log").find("info: CRASH: the last run ended in a crash; its note is at " + seen.string()),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "crash.txt"));
    EXPECT_NE(readFile(seen).find("what: signal SIGSEGV"), std::string::npos);

    // The start after that has nothing to say.
    std::ofstream(dir / "quiet.txt") << "scene MainMenu\nexpect text Canvas/CrashNotice == \"\"\n";
    EXPECT_EQ(play(dir, "--script \"" + (dir / "quiet.txt").string() + "\"", out), 0) << out;
}

} // namespace
} // namespace gh::test
