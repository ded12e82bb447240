#pragma once
// The command line of `gridhold`.

#include "runtime/Result.h"

#include <optional>
#include <string>

namespace gh {

struct Options {
    bool headless = false;
    std::optional<std::string> script; // a file, or "-" for standard input
    std::string scene = "MainMenu";
    std::optional<std::string> sceneFile;
    bool fullscreen = false;
    bool windowed = false;
    int width = 0, height = 0;        // --size WxH
    std::optional<std::string> prefs; // --prefs FILE
    std::optional<std::string> data;  // --data DIR
    float frameTime = 1.f / 60.f;     // --frame-time S (headless)
    std::optional<std::string> dumpOnExit;
    std::optional<std::string> record; // --record FILE: write every input of the run
    std::optional<std::string> replay; // --replay FILE: play a recording back
    bool validate = false;
    std::optional<std::string> screenshot;
    int frames = 0; // --frames N
    // --ads: "test" (the test card, ready), "never" (the test service, never ready) or "none"
    // (no advert service); empty: the test service headless, none in the window.
    std::string ads;
    std::optional<std::string> language; // --lang ID: the system language, for tests
    std::optional<std::string> logFile;
    bool quiet = false;
    // --renderer: "auto" (the GPU, or SDL's software renderer where OpenGL itself runs on the
    // processor), "gpu" or "software"
    std::string renderer = "auto";
    bool phone = false; // behave as a phone: its layout, its battle UI and its opening zoom
    float dpi = 0;      // --dpi N: the screen's pixels per inch (0: the system's; 460 with --phone)
    bool help = false;
    bool version = false;
    std::optional<std::string> level;      // --level FILE|CODE: start in a battle of that level
    std::optional<std::string> checkLevel; // --check-level FILE|CODE: play it headless, print the outcome
    std::optional<std::string> debugCrash; // --debug-crash segv|abort|exception: the window's game crashes on purpose
    bool sceneGiven = false;               // --scene, --scene-file or --level said where to start
};

/// Parses argv against the table of options; the message on a bad command line.
[[nodiscard]] Result<Options> parseCommandLine(int argc, char** argv);
/// The synopsis and every option with what it does (for --help and a bad command line).
std::string usage();
/// "gridhold" and the program's version.
std::string versionText();
/// The data folder: --data, $GRIDHOLD_DATA, an "assets" folder beside the program, the
/// installed data relative to the program's folder, or (for a program in its build tree
/// only) the source tree named in the build tree's "gridhold-source-data" file.
/// `programDir` is the folder of the running program.
std::string findDataDir(const Options& o, const std::string& programDir);

} // namespace gh
