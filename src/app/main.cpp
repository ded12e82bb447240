// gridhold: the game in a window, or headless for tests, bots and tools.

#include "app/CommandLine.h"
#include "app/Registration.h"
#include "app/Validate.h"
#include "backends/headless/HeadlessBackend.h"
#include "editor/EditorDraft.h"
#include "editor/LevelBoard.h"
#include "editor/LevelCheck.h"
#include "editor/LevelStore.h"
#include "editor/ShareCode.h"
#include "menu/CrashNoticeScr.h"
#include "runtime/CrashNote.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "testbench/Replay.h"
#include "testbench/ScenarioRunner.h"
#include "testbench/StateDump.h"

#ifdef GRIDHOLD_WITH_SDL
#include "backends/sdl/SdlBackend.h"
#include "backends/sdl/SdlFonts.h"

// SDL's entry point: on Android (and other platforms where SDL starts the program) main() is
// renamed and called by SDL; on desktops this changes nothing.
#include <SDL_main.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

using namespace gh;

namespace {

[[maybe_unused]] std::string defaultPrefsFile() {
#ifdef GRIDHOLD_WITH_SDL
    std::string dir = sdlPrefPath();
    if (!dir.empty()) return dir + "prefs.json";
#endif
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) return std::string(xdg) + "/gridhold/prefs.json";
    if (home && *home) return std::string(home) + "/.local/share/gridhold/prefs.json";
    return "gridhold-prefs.json";
}

#ifdef GRIDHOLD_WITH_SDL
/// The window the command line asks for: its size (else `width` x `height`; 0 is the
/// backend's own), full screen or not, the renderer.
SdlOptions windowOptions(const Options& o, const std::string& dataDir, int width = 0, int height = 0) {
    SdlOptions so;
    so.width = o.width ? o.width : width;
    so.height = o.height ? o.height : height;
    so.fullscreen = o.fullscreen && !o.windowed;
    so.dataDir = dataDir;
    so.renderer = sdlRendererByName(o.renderer).value_or(SdlRenderer::Auto);
    return so;
}
#endif

// The reader of the shipped data. Where the game has SDL, headless play (scenario tests, bots,
// validation) reads it as the window and a phone do, through SDL_RWops, so the tests try the
// reader that an Android package depends on.
const FileReader& dataReader() {
#ifdef GRIDHOLD_WITH_SDL
    static const SdlFileReader reader;
    return reader;
#else
    return standardFileReader();
#endif
}

// The folder of the running program, where the data is looked for first.
std::string programDir([[maybe_unused]] const char* argv0) {
#ifdef GRIDHOLD_WITH_SDL
    if (std::string base = sdlBasePath(); !base.empty()) return base;
#endif
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    return ec ? std::string() : exe.parent_path().string();
}

// The desktop has no advert network, so its window shows no adverts unless --ads test asks
// for the test card; headless play keeps the test service, whose cadence the tests follow.
/// Sets up the advert service; returns its mode (none, test or never).
std::string configureAdverts(Engine& engine, const std::string& mode, bool closeAtOnce) {
    if (mode == "none") {
        engine.setAdverts(std::make_unique<NoAdvertService>());
        return mode;
    }
    auto ads = std::make_unique<TestAdvertService>();
    ads->setCloseAtOnce(closeAtOnce);
    ads->setNeverReady(mode == "never");
    engine.setAdverts(std::move(ads));
    return mode;
}

std::string configureAdverts(Engine& engine, const Options& o, bool headless) {
    return configureAdverts(engine, o.ads.empty() ? (headless ? "test" : "none") : o.ads, headless);
}

/// The level that --level names: a share code, a file, or a level on the player's shelf.
Result<LevelDocument> commandLineLevel(const Engine& engine, const Options& o) {
    return readLevelSource(*o.level, LevelStore::beside(engine.prefs()));
}

bool loadStartScene(Engine& engine, const Options& o) {
    if (o.level) {
        // A saved or shared level: straight into its battle in the editor scene.
        const Result<LevelDocument> read = commandLineLevel(engine, o);
        const Result<> started = read ? startPlayerLevel(engine, *read) : Error{read.error()};
        if (started) return true;
        const std::string& error = started.error();
        engine.log().error("LEVELS: " + error);
        std::cerr << "gridhold: --level: " << error << "\n";
        // The game goes on at the main menu, which says why.
        CrashNoticeScr::setStartNotice("The level \u201c" + *o.level + "\u201d cannot be played: " + error,
                                       "Уровень «" + *o.level + "» не открыть: " + error);
        return engine.loadSceneNow("MainMenu");
    }
    size_t mark = engine.log().written();
    bool ok = o.sceneFile ? engine.loadSceneFileNow(*o.sceneFile) : engine.loadSceneNow(o.scene);
    if (!ok) {
        // Said on standard error also under --quiet: the program ends here.
        std::string why = engine.log().written() > mark ? engine.log().lines().back().text : "";
        std::cerr << "gridhold: cannot start in " << (o.sceneFile ? "the scene file " + *o.sceneFile : "the scene " + o.scene)
                  << (why.empty() ? "" : ": " + why) << "\n";
    }
    return ok;
}

/// Writes the last state for --dump-on-exit, with the log lines of the game's run (those of
/// opening the window come before the engine); false (with a message) when it cannot be written.
bool writeDump(Engine& engine, const Options& o, size_t logFrom) {
    if (!o.dumpOnExit) return true;
    std::ofstream f(*o.dumpOnExit, std::ios::binary | std::ios::trunc);
    f << dumpJson(dumpState(engine, logFrom), 2) << '\n';
    f.flush();
    if (f) return true;
    std::cerr << "gridhold: cannot write the state to " << *o.dumpOnExit << "\n";
    return false;
}

// =============================================================================================
// [SECTION] replays
// =============================================================================================

/// --record: what the run starts from; null (after a message) when it cannot be recorded.
std::unique_ptr<ReplayRecorder> startRecording(Engine& engine, const Options& o, bool startsInScene, const std::string& adsMode,
                                               const std::string& dataDir) {
    if (!o.record) return nullptr;
    if (o.sceneFile) {
        std::cerr << "gridhold: --record starts in a scene of the build list (--scene NAME) or a level (--level), not a scene file\n";
        return nullptr;
    }
    Replay start;
    const Result<std::string> version = dataVersion(dataDir);
    if (!version) {
        std::cerr << "gridhold: cannot record: " << version.error() << "\n";
        return nullptr;
    }
    start.data = *version;
    start.scene = startsInScene ? o.scene : "";
    if (o.level) {
        // The level's battle, laid out by the first frame; a level that cannot be read or played
        // starts the run at the main menu. (One that reads but does not fit the editor's board
        // is recorded as its level, and its playback refused.)
        const Result<LevelDocument> read = commandLineLevel(engine, o);
        const bool playable = read && checkPlayable(*read);
        start.scene = playable ? "" : "MainMenu";
        if (playable) start.level = writeLevelDocument(*read);
    }
    start.prefs = engine.prefs().toJson();
    start.levels = LevelStore::beside(engine.prefs()).texts();
    start.draft = DraftStore::beside(engine.prefs()).text();
    start.language = engine.backend().systemLanguage();
    start.ads = adsMode;
    start.phone = engine.backend().isPhone();
    // The density sizes the phone's layout and every text's smallest size.
    start.pixelsPerInch = engine.backend().pixelsPerInch();
    auto recorder = std::make_unique<ReplayRecorder>(std::move(start));
    engine.setStepObserver(recorder.get());
    return recorder;
}

bool finishRecording(Engine& engine, ReplayRecorder* recorder, const Options& o) {
    if (!recorder) return true;
    engine.setStepObserver(nullptr);
    const Result<> written = recorder->write(*o.record);
    if (written) return true;
    std::cerr << "gridhold: the recording is lost: " << written.error() << "\n";
    return false;
}

/// --replay: plays a recording back, headless or in a window, and dumps where it ends.
int runReplay(const Options& o, Log& log, const std::string& dataDir) {
    const Result<std::string> version = dataVersion(dataDir);
    std::vector<std::string> buildList;
    {
        HeadlessBackend probe;
        MemoryPrefs none;
        Engine names(probe, none, log, dataDir);
        buildList = names.buildList();
    }
    Result<Replay> loaded = version ? Replay::load(*o.replay, buildList, *version) : Error{version.error()};
    if (!loaded) {
        std::cerr << "gridhold: refused to play " << *o.replay << ": " << loaded.error() << "\n";
        log.error("REPLAY: [" + *o.replay + "] refused: " + loaded.error());
        return 1;
    }
    const Replay& replay = *loaded;
    MemoryPrefs prefs; // a playback never touches the player's progress, nor the saved levels
    replay.restoreStart(prefs);
    std::unique_ptr<Backend> inner;
#ifdef GRIDHOLD_WITH_SDL
    if (!o.headless) {
        Result<std::unique_ptr<Backend>> window = createSdlBackend(windowOptions(o, dataDir, replay.screenW, replay.screenH), log);
        if (!window) {
            std::cerr << "gridhold: no display available (try --headless)\n";
            return 1;
        }
        inner = std::move(*window);
        if (auto* sdl = dynamic_cast<SdlBackend*>(inner.get())) sdl->setReportFocusLoss(false);
    }
#endif
    if (!inner) inner = std::make_unique<HeadlessBackend>(Vec2{float(replay.screenW), float(replay.screenH)});
    ReplayBackend backend(*inner, replay);
    Engine engine(backend, prefs, log, dataDir);
    const size_t logFrom = log.written();
    configureAdverts(engine, replay.ads, true);
    if (!replay.level.empty()) {
        const Result<LevelDocument> level = parseLevelDocument(replay.level);
        if (Result<> opened = openPlayerLevel(engine, *level); !opened) {
            std::cerr << "gridhold: refused to play " << *o.replay << ": its level cannot be played: " << opened.error() << "\n";
            return 1;
        }
    } else if (!replay.scene.empty() && !engine.loadSceneNow(replay.scene)) {
        return 1;
    }
    while (!backend.finished() && !engine.quitRequested())
        backend.playFrame(engine);
    int code = 0;
    if (o.screenshot && !backend.saveScreenshot(*o.screenshot)) {
        std::cerr << "gridhold: could not write " << *o.screenshot << "\n";
        code = 1;
    }
    if (!writeDump(engine, o, logFrom)) code = 1;
    return code;
}

/// The density a run stands in for: --dpi, else the reference phone's with --phone, else the system's (0).
float givenDensity(const Options& o) { return o.dpi > 0 ? o.dpi : (o.phone ? ReferencePhone::kPixelsPerInch : 0.f); }

int runHeadless(const Options& o, Log& log, const std::string& dataDir, bool sceneGiven) {
    HeadlessBackend backend({1920.f, 1080.f}, o.frameTime);
    // As a window of that size would show each scene; --phone alone is the reference phone.
    if (o.width)
        backend.setWindowSize({float(o.width), float(o.height)});
    else
        backend.setWindowSize(o.phone ? Vec2{float(ReferencePhone::kWidth), float(ReferencePhone::kHeight)} : Vec2{1920.f, 1080.f});
    if (o.language) backend.setSystemLanguage(*o.language);
    backend.setFiles(dataReader());
    backend.setPhone(o.phone);
    backend.setPixelsPerInch(givenDensity(o));
#ifdef GRIDHOLD_WITH_SDL
    // The label fonts, for what measures text (the layout check); opened when first asked.
    SdlFonts fonts(log);
    fonts.setFontFiles(dataDir + "/" + SdlFonts::kRegularFile, dataDir + "/" + SdlFonts::kBoldFile);
    backend.setTextMetrics(&fonts);
#endif
    std::unique_ptr<Prefs> prefs;
    if (o.prefs)
        prefs = std::make_unique<FilePrefs>(*o.prefs, log);
    else
        prefs = std::make_unique<MemoryPrefs>();
    Engine engine(backend, *prefs, log, dataDir);
    const size_t logFrom = log.written();
    const std::string ads = configureAdverts(engine, o, true);
    const bool startsInScene = !o.script || sceneGiven;
    std::unique_ptr<ReplayRecorder> recorder = startRecording(engine, o, startsInScene, ads, dataDir);
    if (o.record && !recorder) return 1;
    int code = 0;
    if (o.script) {
        if (sceneGiven && !loadStartScene(engine, o)) return 1;
        ScenarioRunner runner(engine, std::cout);
        code = *o.script == "-" ? runner.runStream(std::cin, false) : runner.runFile(*o.script);
    } else {
        if (!loadStartScene(engine, o)) return 1;
        for (int i = 0; i < o.frames && !engine.quitRequested(); ++i)
            engine.step();
    }
    if (!finishRecording(engine, recorder.get(), o)) code = 1;
    if (!writeDump(engine, o, logFrom)) code = 1;
    prefs->flush();
    return code;
}

#if defined(__EMSCRIPTEN__) && defined(GRIDHOLD_WITH_SDL)
// In the browser the page owns the loop: each animation frame runs one frame of the game.
// main() never comes back, so what the game needs lives on the heap for the page's lifetime.
struct BrowserGame {
    std::unique_ptr<Backend> backend;
    std::unique_ptr<FilePrefs> prefs;
    std::unique_ptr<Engine> engine;
};

void browserFrame(void* arg) {
    auto* game = static_cast<BrowserGame*>(arg);
    game->engine->step();
    // A page can be closed or reloaded at any moment with no time to save: every change of
    // the preferences is written in the frame it was made (nothing is written otherwise).
    game->prefs->flush();
    if (game->engine->quitRequested()) {
        // A page cannot close itself: the game stops and the page offers to play again.
        emscripten_cancel_main_loop();
        EM_ASM(if (Module.gridholdQuit) Module.gridholdQuit(););
    }
}

// Tells the page why the level of its link cannot be played, in the game's language.
EM_JS(void, pageRefusesLink, (const char* why, const char* language), {
    if (Module.gridholdLinkRefused) Module.gridholdLinkRefused(UTF8ToString(why), UTF8ToString(language));
});

int runBrowser(const Options& o, Log& log, const std::string& dataDir) {
    SdlOptions so;
    so.width = std::max(320, EM_ASM_INT(return window.innerWidth));
    so.height = std::max(180, EM_ASM_INT(return window.innerHeight));
    so.dataDir = dataDir;
    Result<std::unique_ptr<Backend>> window = createSdlBackend(so, log);
    if (!window) {
        log.error("SDL: " + window.error());
        return 1;
    }
    auto* game = new BrowserGame;
    game->backend = std::move(*window);
    game->prefs = std::make_unique<FilePrefs>(o.prefs ? *o.prefs : defaultPrefsFile(), log);
    // The preference file lives in the page's memory; IndexedDB keeps it past a reload.
    game->prefs->setAfterWrite([] { EM_ASM(if (Module.gridholdSync) Module.gridholdSync();); });
    game->engine = std::make_unique<Engine>(*game->backend, *game->prefs, log, dataDir);
    configureAdverts(*game->engine, o, false);
    if (o.level) {
        // A shared level's link (index.html#GH1-…; the page hands over the code): its battle,
        // or, when the code cannot be played, the main menu, with the page saying why.
        const Result<LevelDocument> read = ShareCode::decode(*o.level);
        const Result<> started = read ? startPlayerLevel(*game->engine, *read) : Error{read.error()};
        if (started) {
            game->engine->log().info("LEVELS: the level link opened \"" + read->name + "\"");
        } else {
            game->engine->log().error("LEVELS: the level link cannot be opened: " + started.error());
            if (!game->engine->loadSceneNow("MainMenu")) return 1;
            const std::string language = game->prefs->getString("Language");
            pageRefusesLink(started.error().c_str(), language.c_str());
        }
    } else if (!loadStartScene(*game->engine, o)) {
        return 1;
    }
    emscripten_set_main_loop_arg(browserFrame, game, 0, 1);
    return 0;
}
#endif

int runDesktop(const Options& o, Log& log, const std::string& dataDir, bool sceneGiven) {
#ifdef GRIDHOLD_WITH_SDL
    // A crash from here on leaves a note in the data folder, the folder of the preference file.
    const std::string prefsFile = o.prefs ? *o.prefs : defaultPrefsFile();
    CrashNote::install(std::filesystem::path(prefsFile).parent_path().string(), versionText(), log);
    Result<std::unique_ptr<Backend>> window = createSdlBackend(windowOptions(o, dataDir), log);
    if (!window) {
        std::cerr << "gridhold: no display available (try --headless)\n";
        if (!window.error().empty()) log.error("SDL: " + window.error());
        return 1;
    }
    std::unique_ptr<Backend> backend = std::move(*window);
    backend->setPhone(o.phone);
    backend->setPixelsPerInch(givenDensity(o));
    FilePrefs prefs(prefsFile, log);
    int code = 0;
    {
        Engine engine(*backend, prefs, log, dataDir);
        const size_t logFrom = log.written();
        const std::string ads = configureAdverts(engine, o, false);
        std::unique_ptr<ReplayRecorder> recorder = startRecording(engine, o, !o.script || sceneGiven, ads, dataDir);
        if (o.record && !recorder) return 1;
        if (o.script) {
            // A script in the window: the same play as headless, drawn (used for screenshots).
            // Its frames take the headless frame time, so the script plays the very battle it
            // plays headless instead of one paced by the clock.
            if (auto* sdl = dynamic_cast<SdlBackend*>(backend.get())) {
                sdl->setFixedFrameTime(o.frameTime);
                sdl->setReportFocusLoss(false);
            }
            if (sceneGiven && !loadStartScene(engine, o)) return 1;
            ScenarioRunner runner(engine, std::cout);
            code = *o.script == "-" ? runner.runStream(std::cin, false) : runner.runFile(*o.script);
            if (o.screenshot && !backend->saveScreenshot(*o.screenshot)) {
                std::cerr << "gridhold: could not write " << *o.screenshot << "\n";
                code = 1;
            }
            if (!finishRecording(engine, recorder.get(), o)) code = 1;
            if (!writeDump(engine, o, logFrom)) code = 1;
            prefs.flush();
            return code;
        }
        if (!loadStartScene(engine, o)) return 1;
        for (int frame = 1; !engine.quitRequested(); ++frame) {
            engine.step();
            if (o.debugCrash) CrashNote::crashOnPurpose(*o.debugCrash);
            if (o.screenshot && frame >= std::max(1, o.frames)) {
                if (!backend->saveScreenshot(*o.screenshot)) {
                    std::cerr << "gridhold: could not write " << *o.screenshot << "\n";
                    code = 1;
                }
                break;
            }
            if (o.frames > 0 && !o.screenshot && frame >= o.frames) break;
        }
        if (!finishRecording(engine, recorder.get(), o)) code = 1;
        if (!writeDump(engine, o, logFrom)) code = 1;
    }
    prefs.flush();
    return code;
#else
    (void)o;
    (void)log;
    (void)dataDir;
    (void)sceneGiven;
    std::cerr << "gridhold: no display available (try --headless)\n";
    return 1;
#endif
}

/// --check-level: the level played headless by the built-in player; one JSON line out.
int runCheck(const Options& o, Log& log, const std::string& dataDir) {
    const Result<LevelDocument> read = readLevelSource(*o.checkLevel, LevelStore::besideFile(o.prefs ? *o.prefs : defaultPrefsFile()));
    LevelCheckResult result;
    if (read) {
        HeadlessBackend backend({1920.f, 1080.f}, o.frameTime);
        backend.setFiles(dataReader());
        MemoryPrefs prefs;
        Engine engine(backend, prefs, log, dataDir);
        configureAdverts(engine, o, true);
        result = checkLevel(engine, *read, 3 * 3600.0,
                            [](int wave, int waves) { std::cerr << "CHECK: wave " << wave << " of " << waves << std::endl; });
    } else {
        result.result = "error";
        result.error = read.error();
    }
    std::cout << toJsonLine(result) << std::endl;
    if (result.result == "error") std::cerr << "gridhold: --check-level: " << result.error << "\n";
    return result.result == "error" ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const Result<Options> parsed = parseCommandLine(argc, argv);
    if (!parsed) {
        std::cerr << "gridhold: " << parsed.error() << "\n" << usage();
        return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::cout << usage();
        return 0;
    }
    if (o.version) {
        std::cout << versionText() << "\n";
        return 0;
    }
    const bool sceneGiven = o.sceneGiven;

    registerAllTypes();
    // Static: in the browser main() hands the game to the page's loop and never returns.
    static Log log;
    log.setEcho(!o.quiet);
#ifdef GRIDHOLD_WITH_SDL
    // Where standard error reaches no console (Android), the lines go through SDL's log.
    if (sdlLogIsTheConsole()) log.setEchoTarget(sdlLogLine);
#endif
    if (o.logFile && !log.openFile(*o.logFile)) {
        std::cerr << "gridhold: cannot write the log file " << *o.logFile << "\n";
        return 2;
    }
    std::string dataDir = findDataDir(o, programDir(argc > 0 ? argv[0] : nullptr));

    if (o.validate) {
        log.setEcho(false);
        HeadlessBackend backend;
        backend.setFiles(dataReader());
        MemoryPrefs prefs;
        Engine engine(backend, prefs, log, dataDir);
        return validateAll(engine, std::cout) ? 1 : 0;
    }
    if (o.checkLevel) {
        // The outcome is the one line on standard output; the game's log stays out of the way.
        log.setEcho(false);
        return runCheck(o, log, dataDir);
    }
    if (o.replay) return runReplay(o, log, dataDir);
    if (o.headless) return runHeadless(o, log, dataDir, sceneGiven);
#if defined(__EMSCRIPTEN__) && defined(GRIDHOLD_WITH_SDL)
    if (!o.script && !o.screenshot) return runBrowser(o, log, dataDir);
#endif
    return runDesktop(o, log, dataDir, sceneGiven);
}
