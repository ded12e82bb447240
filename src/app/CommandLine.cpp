/*
 * Turns argv into an Options value by way of one table, in which each entry carries a name, a help
 * text and a function that checks a value and stores it. parseCommandLine looks each option up in
 * that table and hands it its value; usage prints from the same table, so a new entry with a help
 * text shows up in both. Small factories build the common store functions, while entries with
 * ranges bring their own. findDataDir works on the filled Options and picks the folder the game
 * data is read from.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

namespace gh {

// =============================================================================================
// [SECTION] the options
// =============================================================================================

namespace {

/// A whole decimal number that fits an int: digits only, no sign, no spaces.
bool wholeNumber(std::string_view text, int& out) {
    // from_chars would read a leading minus, so the first character is checked before it: "-5",
    // "+5", " 5" and the empty text all stop here.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A number too large for an int sets ec, and "12px" stops with end at the p. In that second
    // case out already holds 12, so callers pass a local and copy it after a true answer.
    return ec == std::errc() && end == text.data() + text.size();
}

/// One option: its name, the word its value is shown as (none for a switch), what it does for
/// --help, and what it sets. `take` refuses a value with the reason; it sees the option's value
/// (empty for a switch).
struct Option {
    const char* name;
    const char* value; // nullptr: a switch
    // A null help keeps the option working but leaves it out of the text usage builds.
    const char* help;
    std::function<Result<>(Options& o, const std::string& value)> take;
};

using Take = std::function<Result<>(Options&, const std::string&)>;

// The returned function holds a pointer to a member, not to an Options object, so the table can be
// built once and applied to whichever Options is being filled.
Take flag(bool Options::*member) {
    return [member](Options& o, const std::string&) -> Result<> {
        o.*member = true;
        return {};
    };
}
// Stores the value unchecked, so an empty one gets through here, unlike in path.
template <class T> Take text(T Options::*member) {
    return [member](Options& o, const std::string& v) -> Result<> {
        o.*member = v;
        return {};
    };
}
/// A file or folder: an empty name would quietly mean the current folder.
Take path(std::optional<std::string> Options::*member, const char* option) {
    return [member, option](Options& o, const std::string& v) -> Result<> {
        if (v.empty()) return Error{std::string(option) + " needs a file or folder name, not an empty one"};
        o.*member = v;
        return {};
    };
}
/// A start scene: --scene, --scene-file and --level say where to begin, and a script then
/// begins there instead of at its own first `scene`.
template <class T> Take start(T Options::*member) {
    // T is a plain string for --scene and an optional for the other two; one assignment serves
    // both. sceneGiven is needed because scene has a default: its value alone cannot tell whether
    // "--scene MainMenu" was given.
    return [member](Options& o, const std::string& v) -> Result<> {
        o.*member = v;
        o.sceneGiven = true;
        return {};
    };
}
/// One of a few words; `aliases` maps older names onto current ones.
Take choice(std::string Options::*member, std::vector<std::string> words, std::string error,
            std::vector<std::pair<std::string, std::string>> aliases = {}) {
    // Captured by copy, because the parameters are gone by the time the command line is parsed.
    // Aliases are replaced before the words are checked, so "--ads ready" is stored as "test".
    return [=](Options& o, const std::string& given) -> Result<> {
        std::string v = given;
        for (const auto& [old, now] : aliases)
            if (v == old) v = now;
        for (const std::string& w : words)
            if (v == w) {
                o.*member = v;
                return {};
            }
        return Error{error};
    };
}

// Built on the first call and constant from then on, so parseCommandLine can keep pointers into
// it. The order of the entries is the order of the lines in --help.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--headless", nullptr, "no window: frame by frame with a fixed frame time (tests, bots, tools)", flag(&Options::headless)},
        {"--script", "FILE|-", "play a scenario script (- reads commands from standard input as they come)", text(&Options::script)},
        {"--scene", "NAME", "start in that scene of the build list (default MainMenu)", start(&Options::scene)},
        {"--scene-file", "FILE", "start in a scene file", start(&Options::sceneFile)},
        {"--level", "FILE|CODE", "start in the battle of a saved level or a share code", start(&Options::level)},
        {"--check-level", "FILE|CODE", "play the level headless with the built-in player; print one JSON line", text(&Options::checkLevel)},
        {"--windowed", nullptr, "in a window", flag(&Options::windowed)},
        {"--fullscreen", nullptr, "full screen", flag(&Options::fullscreen)},
        {"--size", "WxH", "the window's (or the headless screen's) size",
         [](Options& o, const std::string& v) -> Result<> {
             // "1280x720" splits at position 4 into "1280" and "720". With a second x, as in
             // "64x64x64", the rest is "64x64", which wholeNumber refuses.
             const size_t x = v.find_first_of("xX");
             int w = 0, h = 0;
             if (x == std::string::npos || !wholeNumber(std::string_view(v).substr(0, x), w) ||
                 !wholeNumber(std::string_view(v).substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
                 return Error{"--size takes WxH, each 64 to 16384, for example 1280x720"};
             // Both numbers are stored after both have passed, so width and height are either both
             // still 0 or both within the range.
             o.width = w;
             o.height = h;
             return {};
         }},
        {"--renderer", "auto|gpu|software", "how the window is drawn",
         choice(&Options::renderer, {"auto", "gpu", "software"}, "--renderer takes auto, gpu or software")},
        {"--prefs", "FILE", "keep the progress in FILE instead of the per-user data folder", path(&Options::prefs, "--prefs")},
        {"--data", "DIR", "load the game data from DIR", path(&Options::data, "--data")},
        {"--frame-time", "S", "seconds of one headless frame (default 1/60)",
         [](Options& o, const std::string& v) -> Result<> {
             char* end = nullptr;
             const double t = std::strtod(v.c_str(), &end);
             // The empty value needs its own test, since strtod leaves end on the terminator there
             // too. *end catches trailing text such as "0.5s", and the negated range also refuses
             // NaN, for which each comparison is false.
             if (v.empty() || *end || !(t > 0 && t <= 1)) return Error{"--frame-time takes seconds between 0 and 1"};
             o.frameTime = static_cast<float>(t);
             return {};
         }},
        {"--frames", "N", "run N frames and end (with --screenshot: write frame N)",
         [](Options& o, const std::string& v) -> Result<> {
             int n = 0;
             // 0 is allowed and equals the default, so "--frames 0" leaves the Options as if it
             // had not been given.
             if (!wholeNumber(v, n) || n > 100000000) return Error{"--frames takes a count (0 to 100000000)"};
             o.frames = n;
             return {};
         }},
        {"--screenshot", "FILE", "write the last drawn frame as PNG", text(&Options::screenshot)},
        {"--dump-on-exit", "FILE", "write the last state as JSON", path(&Options::dumpOnExit, "--dump-on-exit")},
        {"--record", "FILE", "write every input of the run, for --replay", text(&Options::record)},
        {"--replay", "FILE", "play a recording back (in a window, or with --headless)", text(&Options::replay)},
        {"--validate", nullptr, "load every scene and template and report what is wrong", flag(&Options::validate)},
        {"--ads", "test|never|none", "the advert service: the test card, one never ready, or none",
         choice(&Options::ads, {"test", "never", "none"}, "--ads takes test, never or none", {{"ready", "test"}})},
        {"--lang", "ID", "the system language, as a test would have it", text(&Options::language)},
        {"--phone", nullptr, "play as on a phone: its layout, its battle UI and its opening zoom", flag(&Options::phone)},
        {"--dpi", "N", "a screen of N pixels per inch (--phone alone: the reference phone's 460, headless at 2532x1170)",
         [](Options& o, const std::string& v) -> Result<> {
             int n = 0;
             // The lower bound keeps 0 free, which in Options stands for no density given.
             if (!wholeNumber(v, n) || n < 50 || n > 2000)
                 return Error{"--dpi takes pixels per inch, 50 to 2000 (a desktop monitor about 96, the reference phone 460)"};
             o.dpi = static_cast<float>(n);
             return {};
         }},
        {"--log", "FILE", "write the log lines to FILE too", path(&Options::logFile, "--log")},
        {"--quiet", nullptr, "no log lines on standard error", flag(&Options::quiet)},
        {"--version", nullptr, "print the version and end", flag(&Options::version)},
        {"--help", nullptr, "print this text and end", flag(&Options::help)},
        {"-h", nullptr, nullptr, flag(&Options::help)},
        // For developers, left out of --help: the window's game crashes after its first frame,
        // to try the crash note.
        {"--debug-crash", "segv|abort|exception", nullptr,
         [](Options& o, const std::string& v) -> Result<> {
             if (v != "segv" && v != "abort" && v != "exception") return Error{"--debug-crash takes segv, abort or exception"};
             o.debugCrash = v;
             return {};
         }},
    };
    return table;
}

} // namespace

// Options are applied from left to right, so a repeated one overwrites the earlier value:
// "--frames 5 --frames 9" leaves 9. The first unknown name, missing value or refused value ends
// the parse with its message.
Result<Options> parseCommandLine(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const Option* option = nullptr;
        for (const Option& each : options())
            if (name == each.name) option = &each;
        if (!option) return Error{"unknown option \"" + name + "\""};
        std::string value;
        if (option->value) {
            if (i + 1 >= argc) return Error{name + " needs a value"};
            // The next word is taken whatever it looks like, which lets "-" through for --script;
            // the extra step of i keeps it from being read as an option.
            value = argv[++i];
        }
        if (Result<> taken = option->take(o, value); !taken) return Error{taken.error()};
    }
    return o;
}

std::string usage() {
    std::string text = "usage: gridhold [OPTION ...]              the game in a window (MainMenu first)\n"
                       "       gridhold --headless [OPTION ...]   the same game without a window\n"
                       "       gridhold --validate [--data DIR]\n"
                       "any play, windowed or headless, takes --record FILE; --replay FILE plays it back\n"
                       "options:\n";
    for (const Option& o : options()) {
        if (!o.help) continue;
        std::string head = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Pads the left part to 32 characters so that the help texts line up, with at least two
        // spaces after a longer one. The --renderer line has 30 characters, so it just fits.
        head.resize(std::max<size_t>(head.size() + 2, 32), ' ');
        text += head + o.help + "\n";
    }
    return text;
}

std::string versionText() { return std::string("gridhold ") + GRIDHOLD_VERSION; }
// The first hit wins. --data and the environment variable are taken as given, without a look at
// the disk, while the later candidates count if they hold a build.json.
std::string findDataDir(const Options& o, const std::string& programDir) {
    namespace fs = std::filesystem;
    if (o.data) return *o.data;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("GRIDHOLD_DATA"); env && *env) return env;
    // With an error code the file system calls report a missing or unreadable folder as "no such
    // file" instead of throwing, and the search goes on.
    std::error_code ec;
    fs::path dir = programDir.empty() ? fs::current_path(ec) : fs::path(programDir);
    for (fs::path cand : {dir / "assets", dir / GRIDHOLD_INSTALLED_DATA})
        if (fs::is_regular_file(cand / "build.json", ec)) return cand.lexically_normal().string();
    // Only a program in its build tree has this file beside it; installs never carry it.
    std::ifstream buildTree(dir / "gridhold-source-data");
    std::string source;
    // The named source tree may have moved since the build, so it has to hold a build.json as
    // well.
    if (buildTree && std::getline(buildTree, source) && fs::is_regular_file(fs::path(source) / "build.json", ec)) return source;
    // Nothing was found: a name relative to the current folder is returned unchecked, so missing
    // data shows when it is loaded.
    return "assets";
}

} // namespace gh
