#pragma once
// What every fuzz target shares: a data folder of its own that links to the shipped assets
// (so one file in it can be the fuzzer's input), a quiet log, a registered type table, and the
// headless game that plays the input.

#include "app/Registration.h"
#include "backends/headless/HeadlessBackend.h"
#include "runtime/Engine.h"
#include "runtime/Json.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace gh::fuzz {

/// A folder /tmp/gridhold-fuzz-<pid> holding build.json, scenes/ and every entry of
/// Resources/ as links to the shipped data; inputs are written beside them.
class Sandbox {
public:
    Sandbox() {
        namespace fs = std::filesystem;
        const fs::path assets = GRIDHOLD_SOURCE_DATA;
        dir_ = fs::temp_directory_path() / ("gridhold-fuzz-" + std::to_string(getpid()));
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_ / "Resources");
        fs::create_directory_symlink(assets / "scenes", dir_ / "scenes");
        fs::create_symlink(assets / "build.json", dir_ / "build.json");
        for (auto& e : fs::directory_iterator(assets / "Resources"))
            fs::create_symlink(e.path(), dir_ / "Resources" / e.path().filename(), ec);
    }
    ~Sandbox() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    [[nodiscard]] std::string dir() const { return dir_.string(); }
    /// Writes the input to a file under the folder (replacing any link there); its path.
    std::string write(const std::string& relative, const uint8_t* data, size_t size) const {
        std::filesystem::path p = dir_ / relative;
        std::error_code ec;
        std::filesystem::remove(p, ec);
        std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return p.string();
    }

private:
    std::filesystem::path dir_;
};

/// Registration once per process, and a log that keeps quiet and does not grow without end.
inline Log& quietLog() {
    static Log log = [] {
        registerAllTypes();
        Log l;
        l.setEcho(false);
        return l;
    }();
    if (log.lines().size() > 10000) log.clear();
    return log;
}

/// The headless game of a target, made once per process: its sandbox, the headless backend,
/// in-memory preferences, and one engine for the whole run (a target whose input an engine
/// would cache makes a fresh Engine from the parts for every input instead).
class Game {
public:
    Log& log = quietLog(); // first, so that the log outlives the engine
    Sandbox sandbox;
    HeadlessBackend backend;
    MemoryPrefs prefs;

    Engine& engine() {
        if (!engine_) engine_ = std::make_unique<Engine>(backend, prefs, log, sandbox.dir());
        return *engine_;
    }

private:
    std::unique_ptr<Engine> engine_;
};

/// The game, its log trimmed.
inline Game& game() {
    static Game g;
    (void)quietLog();
    return g;
}

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

/// The game's UTF-8 check and repair must agree with the JSON library's: a text the library
/// refuses to write is invalid, and its replacing dumper mends it to the same text. A
/// disagreement stops the run.
inline void checkUtf8(const std::string& text) {
    bool libraryAccepts = true;
    try {
        (void)json(text).dump();
    } catch (const json::exception&) {
        libraryAccepts = false;
    }
    if (isValidUtf8(text) != libraryAccepts) std::abort();
    const std::string written = json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    const json back = json::parse(written, nullptr, false);
    if (!back.is_string()) std::abort();
    std::string mended = back.get<std::string>();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) mended.erase(0, 3); // the game skips a byte-order mark
    if (repairUtf8(text) != mended) std::abort();
}

} // namespace gh::fuzz
