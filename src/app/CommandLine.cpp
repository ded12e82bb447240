#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace gh {

std::string usage() {
    return "usage: gridhold [--scene NAME] [--windowed|--fullscreen] [--size WxH] [--prefs FILE] [--data DIR]\n"
           "                [--screenshot FILE --frames N] [--ads none|test|never] [--renderer auto|gpu|software]\n"
           "       gridhold --headless [--script FILE|-] [--scene NAME|--scene-file FILE] [--frame-time S]\n"
           "                [--frames N] [--dump-on-exit FILE] [--prefs FILE] [--ads test|never|none] [--lang ID]\n"
           "       gridhold --level FILE|CODE [options]      start in a battle of a saved or shared level\n"
           "       gridhold --check-level FILE|CODE          play it with the built-in player, print the outcome\n"
           "       gridhold --replay FILE [--headless] [--dump-on-exit FILE] [--screenshot FILE]\n"
           "       gridhold --validate [--data DIR]\n"
           "       any play, windowed or headless, takes --record FILE (every input, for --replay)\n"
           "options: --log FILE, --quiet (no log lines on stderr), --phone (play as on a phone), --dpi N (a screen of N pixels\n"
           "         per inch; --phone alone: the reference phone's 460, headless at 2532x1170), --version, --help\n";
}

std::string versionText() { return std::string("gridhold ") + GRIDHOLD_VERSION; }

namespace {
/// A whole decimal number that fits an int: digits only, no sign, no spaces.
bool wholeNumber(std::string_view text, int& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
} // namespace

bool parseCommandLine(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // A file or folder option with an empty name would quietly mean the current folder.
        auto named = [&](const std::string& v) {
            if (!v.empty()) return true;
            error = a + " needs a file or folder name, not an empty one";
            return false;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--validate")
            o.validate = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--windowed")
            o.windowed = true;
        else if (a == "--quiet")
            o.quiet = true;
        else if (a == "--phone")
            o.phone = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--script") {
            if (!value(v)) return false;
            o.script = v;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            o.scene = v;
        } else if (a == "--scene-file") {
            if (!value(v)) return false;
            o.sceneFile = v;
        } else if (a == "--prefs") {
            if (!value(v) || !named(v)) return false;
            o.prefs = v;
        } else if (a == "--data") {
            if (!value(v) || !named(v)) return false;
            o.data = v;
        } else if (a == "--dump-on-exit") {
            if (!value(v) || !named(v)) return false;
            o.dumpOnExit = v;
        } else if (a == "--record") {
            if (!value(v)) return false;
            o.record = v;
        } else if (a == "--replay") {
            if (!value(v)) return false;
            o.replay = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (a == "--lang") {
            if (!value(v)) return false;
            o.language = v;
        } else if (a == "--level") {
            if (!value(v)) return false;
            o.level = v;
        } else if (a == "--check-level") {
            if (!value(v)) return false;
            o.checkLevel = v;
        } else if (a == "--log") {
            if (!value(v) || !named(v)) return false;
            o.logFile = v;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            if (v == "ready") v = "test"; // the older name of the test service
            if (v != "test" && v != "never" && v != "none") {
                error = "--ads takes test, never or none";
                return false;
            }
            o.ads = v;
        } else if (a == "--debug-crash") {
            // For developers: the window's game crashes after its first frame, to try the crash note.
            if (!value(v)) return false;
            if (v != "segv" && v != "abort" && v != "exception") {
                error = "--debug-crash takes segv, abort or exception";
                return false;
            }
            o.debugCrash = v;
        } else if (a == "--renderer") {
            if (!value(v)) return false;
            if (v != "auto" && v != "gpu" && v != "software") {
                error = "--renderer takes auto, gpu or software";
                return false;
            }
            o.renderer = v;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            int n = 0;
            if (!wholeNumber(v, n) || n > 100000000) {
                error = "--frames takes a count (0 to 100000000)";
                return false;
            }
            o.frames = n;
        } else if (a == "--frame-time") {
            if (!value(v)) return false;
            char* end = nullptr;
            double t = std::strtod(v.c_str(), &end);
            if (v.empty() || *end || !(t > 0 && t <= 1)) {
                error = "--frame-time takes seconds between 0 and 1";
                return false;
            }
            o.frameTime = static_cast<float>(t);
        } else if (a == "--dpi") {
            if (!value(v)) return false;
            int n = 0;
            if (!wholeNumber(v, n) || n < 50 || n > 2000) {
                error = "--dpi takes pixels per inch, 50 to 2000 (a desktop monitor about 96, the reference phone 460)";
                return false;
            }
            o.dpi = static_cast<float>(n);
        } else if (a == "--size") {
            if (!value(v)) return false;
            size_t x = v.find_first_of("xX");
            int w = 0, h = 0;
            if (x == std::string::npos || !wholeNumber(v.substr(0, x), w) || !wholeNumber(v.substr(x + 1), h) || w < 64 || h < 64 ||
                w > 16384 || h > 16384) {
                error = "--size takes WxH, each 64 to 16384, for example 1280x720";
                return false;
            }
            o.width = w;
            o.height = h;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

std::string findDataDir(const Options& o, const std::string& programDir) {
    namespace fs = std::filesystem;
    if (o.data) return *o.data;
    if (const char* env = std::getenv("GRIDHOLD_DATA"); env && *env) return env;
    std::error_code ec;
    fs::path dir = programDir.empty() ? fs::current_path(ec) : fs::path(programDir);
    for (fs::path cand : {dir / "assets", dir / GRIDHOLD_INSTALLED_DATA})
        if (fs::is_regular_file(cand / "build.json", ec)) return cand.lexically_normal().string();
    // Only a program in its build tree has this file beside it; installs never carry it.
    std::ifstream buildTree(dir / "gridhold-source-data");
    std::string source;
    if (buildTree && std::getline(buildTree, source) && fs::is_regular_file(fs::path(source) / "build.json", ec)) return source;
    return "assets";
}

} // namespace gh
