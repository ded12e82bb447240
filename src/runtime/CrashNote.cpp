#include "runtime/CrashNote.h"

#include "runtime/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

// A browser page has no signals to catch (emscripten defines __unix__ all the same).
#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#define GRIDHOLD_CRASH_SIGNALS 1
#endif
#if defined(__GLIBC__)
#include <execinfo.h>
#define GRIDHOLD_CRASH_STACK 1
#endif

namespace gh {

namespace {

// =============================================================================================
// [SECTION] what the note holds, ready before any crash
// =============================================================================================

template <size_t N> struct FixedText {
    std::array<char, N> bytes{};
    size_t size = 0;
    void set(std::string_view text) {
        size = std::min(text.size(), N);
        std::memcpy(bytes.data(), text.data(), size);
    }
};

struct Ring {
    std::array<FixedText<CrashNote::kLineBytes>, CrashNote::kLines> lines;
    std::array<bool, CrashNote::kLines> isError{};
    size_t written = 0; // lines in all; the newest is at (written - 1) % kLines
};

FixedText<4096> notePath;
FixedText<128> versionText;
FixedText<256> sceneName;
Ring ring;
std::string earlierNote; // what install found
bool noticeTaken = false;
std::atomic<bool> writing{false};

void rememberLine(Log::Level level, const std::string& text) {
    const size_t slot = ring.written % CrashNote::kLines;
    // The line is whole in its slot before the count shows it to a handler.
    ring.lines[slot].set(text);
    ring.isError[slot] = level == Log::Level::Error;
    ++ring.written;
}

// =============================================================================================
// [SECTION] the writer: open, write and close only
// =============================================================================================

#ifdef GRIDHOLD_CRASH_SIGNALS
struct Out {
    int fd;
    void put(const char* text, size_t n) const {
        while (n > 0) {
            const ssize_t done = ::write(fd, text, n);
            if (done <= 0) return;
            text += done;
            n -= static_cast<size_t>(done);
        }
    }
    void put(const char* text) const { put(text, std::char_traits<char>::length(text)); }
    template <size_t N> void put(const FixedText<N>& t) const { put(t.bytes.data(), t.size); }
};

void writeNote(const char* what) {
    if (notePath.size == 0 || notePath.size >= notePath.bytes.size()) return;
    char path[sizeof notePath.bytes + 1];
    std::memcpy(path, notePath.bytes.data(), notePath.size);
    path[notePath.size] = '\0';
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const Out out{fd};
    out.put("Gridhold crash note\nversion: ");
    out.put(versionText);
    out.put("\nwhat: ");
    out.put(what);
    out.put("\nscene: ");
    out.put(sceneName);
    out.put("\n\nlast log lines:\n");
    const size_t count = std::min(ring.written, CrashNote::kLines);
    for (size_t i = ring.written - count; i < ring.written; ++i) {
        const size_t slot = i % CrashNote::kLines;
        out.put(ring.isError[slot] ? "error: " : "info: ");
        out.put(ring.lines[slot]);
        out.put("\n");
    }
#ifdef GRIDHOLD_CRASH_STACK
    out.put("\nstack:\n");
    void* frames[64];
    const int depth = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, depth, fd);
#else
    out.put("\nstack: not available on this platform\n");
#endif
    ::close(fd);
}

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "signal SIGSEGV (invalid memory access)";
    case SIGBUS:
        return "signal SIGBUS (bus error)";
    case SIGILL:
        return "signal SIGILL (illegal instruction)";
    case SIGFPE:
        return "signal SIGFPE (arithmetic fault)";
    case SIGABRT:
        return "signal SIGABRT (abort)";
    default:
        return "a fatal signal";
    }
}

constexpr std::array<int, 5> kFatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

void onFatalSignal(int sig) {
    // The handler is reset to the default on entry (SA_RESETHAND): a fault while writing ends
    // the program at once, and the signal raised again below ends it as it would have ended.
    if (!writing.exchange(true)) writeNote(signalName(sig));
    std::raise(sig);
}

void onTerminate() {
    std::string what = "uncaught exception";
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            what += std::string(": ") + x.what();
        } catch (...) {
            what += " of an unknown type";
        }
    }
    if (!writing.exchange(true)) writeNote(what.c_str());
    std::signal(SIGABRT, SIG_DFL); // the note is written; abort ends the program as usual
    std::abort();
}

/// A stack of its own for the handler, so a stack overflow can still be noted.
alignas(16) char handlerStack[64 * 1024];

void installHandlers() {
    stack_t alt{};
    alt.ss_sp = handlerStack;
    alt.ss_size = sizeof handlerStack;
    ::sigaltstack(&alt, nullptr);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kFatalSignals)
        ::sigaction(sig, &action, nullptr);
    std::set_terminate(onTerminate);
#ifdef GRIDHOLD_CRASH_STACK
    // The first backtrace loads the unwinder, which allocates: done here, not in a handler.
    void* frames[4];
    (void)::backtrace(frames, 4);
#endif
}
#else
void writeNote(const char*) {}
void installHandlers() {}
#endif

} // namespace

// =============================================================================================
// [SECTION] the interface
// =============================================================================================

void CrashNote::install(const std::string& folder, const std::string& version, Log& log) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec).lexically_normal();
    const fs::path note = dir / kFileName;
    if (fs::is_regular_file(note, ec)) {
        const fs::path seen = dir / kSeenName;
        fs::rename(note, seen, ec);
        earlierNote = (ec ? note : seen).string();
        noticeTaken = false;
        log.info("CRASH: the last run ended in a crash; its note is at " + earlierNote);
    }
    notePath.set(note.string());
    versionText.set(version);
    log.setListener(rememberLine);
    installHandlers();
}

void CrashNote::setScene(std::string_view name) { sceneName.set(name); }

std::string CrashNote::takeNotice() {
    if (noticeTaken) return {};
    noticeTaken = true;
    return earlierNote;
}

void CrashNote::write(const char* what) { writeNote(what); }

void CrashNote::crashOnPurpose(const std::string& kind) {
    if (kind == "exception") throw std::runtime_error("a deliberate crash (--debug-crash exception)");
    if (kind == "abort") std::abort();
    std::raise(SIGSEGV);
    std::abort(); // where no handler ended the program
}

void CrashNote::resetForTests() {
    notePath.set("");
    sceneName.set("");
    ring = Ring{};
    earlierNote.clear();
    noticeTaken = false;
    writing = false;
}

} // namespace gh
