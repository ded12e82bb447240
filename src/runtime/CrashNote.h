#pragma once
// The crash note of the desktop game: when a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT) or an uncaught exception ends the program, a short note goes into the data folder
// as "crash.txt": the version, the scene, the last log lines, what ended the run and, where the
// platform gives one (glibc's backtrace), the stack. Then the program ends as it would have.
//
// A signal handler may only call async-signal-safe functions, so everything the note needs is
// ready before a crash: the file's path, the version and the scene in fixed buffers, and the
// log's last lines copied into a fixed ring as they are written. The handler opens, writes and
// closes the file, and nothing else; the preference file is left as it was last written.
//
// At the next start `install` finds the note, moves it to "last-crash.txt" and says so in the
// log; `takeNotice` names it once for the main menu's one-line notice.

#include <string>
#include <string_view>

namespace gh {

class Log;

class CrashNote {
public:
    static constexpr const char* kFileName = "crash.txt";
    static constexpr const char* kSeenName = "last-crash.txt";
    static constexpr size_t kLines = 50;      // log lines the note keeps
    static constexpr size_t kLineBytes = 240; // of each line, the rest is cut

    /// Prepares the note for the data folder `folder`, takes in an earlier run's note (see
    /// earlier), and installs the handlers. The log's lines go to the ring from now on.
    static void install(const std::string& folder, const std::string& version, Log& log);
    /// The scene the game is in, for the note (the engine tells it at each scene change).
    static void setScene(std::string_view name);
    /// The path of the note an earlier run left (moved to last-crash.txt) the first time it
    /// is asked for, so that the notice shows once; "" after that and when there was none.
    [[nodiscard]] static std::string takeNotice();
    /// Writes the note now, naming `what` ended the run (the handlers' writer, also for tests).
    static void write(const char* what);
    /// Ends the program as `kind` says ("segv", "abort" or "exception"), to try the note.
    [[noreturn]] static void crashOnPurpose(const std::string& kind);

    /// Tests: forget what install set up (the handlers stay).
    static void resetForTests();
};

} // namespace gh
