/*
 * Plays a text script on an engine and writes back one answer line for a command. execute repairs
 * and splits a line, finds the row of the command table named by the first word, and runs that
 * row's method. The methods work through the probe, which finds objects by selector, and through
 * the input, the preferences, the log and the backend; those that act as a player then run frames,
 * so the next line meets the effect. A method that returns false leaves its reason in the answer,
 * which execute turns into "error N: reason". The log mark, shared by scene loads, dumps and log
 * expectations, says which log lines still count as new.
 */
#include "testbench/ScenarioRunner.h"

#include "testbench/LayoutCheck.h"

#include "runtime/Address.h"
#include "runtime/Backend.h"
#include "runtime/Camera.h"
#include "runtime/Dropdown.h"
#include "runtime/Engine.h"
#include "runtime/Image.h"
#include "runtime/Input.h"
#include "runtime/Json.h"
#include "runtime/Label.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/RectTransform.h"
#include "runtime/Slider.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextInput.h"
#include "runtime/TypeRegistry.h"
#include "runtime/Ui.h"
#include "testbench/StateDump.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

namespace gh {

// =============================================================================================
// [SECTION] tokens and values
// =============================================================================================

namespace {

// The cast matters because std::isspace is undefined for negative values, and the bytes of
// non-ASCII text are negative where char is signed.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

/// Reads a quoted string from line[i] == '"'; i ends after the closing quote.
bool readString(const std::string& line, size_t& i, std::string& out) {
    // Starts on the opening quote and steps over it. Decoded text is appended to out, which is not
    // cleared first. When the line ends before a closing quote the result is false, and out holds
    // what was read so far.
    for (++i; i < line.size();) {
        char c = line[i++];
        if (c == '"') return true;
        // After a backslash, n and t become a newline and a tab, and another character stands for
        // itself, so \" puts a quote in the text without ending it. A backslash that is the last
        // character of the line fails this test and is kept as plain text; the string is then
        // unterminated.
        if (c == '\\' && i < line.size()) {
            char e = line[i++];
            out += e == 'n' ? '\n' : (e == 't' ? '\t' : e);
        } else {
            out += c;
        }
    }
    return false;
}

/// Moves i past a bare word, quoted parts included ("Main Camera".position).
bool skipWord(const std::string& line, size_t& i) {
    // The decoded text is thrown away: tokenize cuts the word out of the line itself, with its
    // quotes and escapes, for the probe to read. Going through readString keeps a space inside
    // quotes from ending the word.
    std::string ignored;
    while (i < line.size() && !isSpace(line[i])) {
        if (line[i] == '"') {
            if (!readString(line, i, ignored)) return false;
        } else {
            ++i;
        }
    }
    return true;
}

/// A whole number within the int range (3 or 3.0), as a player's choice of an option.
bool wholeInt(const json& v, int& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // The range is tested before the cast because converting a double outside the int range is
    // undefined. Written as a negated "in range", the test also refuses NaN, for which every
    // ordering comparison is false. 3.5 fails the last part, since its floor is 3.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != std::floor(d)) return false;
    out = static_cast<int>(d);
    return true;
}

/// A number that fits a float.
bool finiteFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // The same negated form refuses NaN and infinity. 1e39 is a valid double but lies above the
    // largest float, about 3.4e38, so it is refused here before the narrowing.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

} // namespace

// Cuts a line into words, lists and quoted strings. For example, set "Main Camera".x [1, 2] # note
// gives three words: set, then "Main Camera".x as one word, then [1, 2] with its inner space. A #
// starts a comment where a word would begin; inside a word, as in a#b, it is an ordinary
// character.
Result<std::vector<ScenarioRunner::Token>> ScenarioRunner::tokenize(const std::string& line) {
    std::vector<Token> out;
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && isSpace(line[i]))
            ++i;
        if (i >= n || line[i] == '#') break;
        Token t;
        size_t start = i;
        if (line[i] == '"') {
            if (!readString(line, i, t.text)) return Error{"unterminated string"};
            // The word counts as quoted when the closing quote also ends it. That flag later keeps
            // "5" and "true" strings, and keeps a quoted word from naming a command.
            t.quoted = i >= n || isSpace(line[i]);
            // Glued to more text it is a selector with a quoted name: "Main Camera".position.
            if (!t.quoted && !skipWord(line, i)) return Error{"unterminated string"};
        } else if (line[i] == '[') {
            // The end is counted from the bracket, not from the start of the line, so it is added
            // to i. Text right after the closing bracket begins a new word, even with no space
            // between.
            const size_t end = scanJsonBrackets(std::string_view(line).substr(i), true).firstEnd;
            if (end == std::string_view::npos) return Error{"unterminated [ ... ]"};
            i += end;
        } else if (!skipWord(line, i)) {
            return Error{"unterminated string"};
        }
        // raw keeps the spelling of the script, quotes included, and is what selectors are read
        // from. text is the decoded content of a quoted string. For a glued selector text already
        // holds the quoted part alone, so the next line replaces it with the whole word.
        t.raw = line.substr(start, i - start);
        if (!t.quoted) t.text = t.raw;
        out.push_back(std::move(t));
    }
    return out;
}

// Chooses the type of a word from its spelling, and the order of the tests matters: quoted comes
// first, so "none" is a string while none is null. A bare word that fits no other case is a
// string, so simple names need no quotes.
json ScenarioRunner::parseValue(const Token& t) {
    if (t.quoted) return t.text;
    if (t.text == "none" || t.text == "null") return nullptr;
    if (t.text == "true") return true;
    if (t.text == "false") return false;
    if (!t.text.empty() && t.text[0] == '[') {
        Result<json> list = parseJson(t.text);
        // A discarded value marks a bad list and is distinct from null, which is a proper value
        // here. Callers that must tell the two apart go through valueOf.
        return list ? std::move(*list) : json(json::value_t::discarded); // discarded when malformed or too deep
    }
    if (!t.text.empty() && (t.text[0] == '-' || t.text[0] == '.' || std::isdigit(static_cast<unsigned char>(t.text[0])))) {
        Result<json> number = parseJson(t.text);
        // A word that begins like a number but that the parser refuses falls through and stays
        // text, with no error from here.
        if (number && isNumberOrOverflow(*number)) return std::move(*number); // one too large for a double is named by the field's check
    }
    return t.text;
}

namespace {

/// The value of a word, or why it is none.
Result<json> valueOf(const ScenarioRunner::Token& t) {
    // The discarded mark carries no reason, so a bad word is parsed a second time to get the
    // parser's message. At most 40 characters of it are quoted: a list of 60 characters shows its
    // first 40 and then "...".
    json value = ScenarioRunner::parseValue(t);
    if (!value.is_discarded()) return value;
    return Error{"bad value " + t.text.substr(0, 40) + (t.text.size() > 40 ? "..." : "") + ": " + parseJson(t.text).error()};
}

/// A command's use of a result: its value into `out`, else its reason becomes the answer.
template <class T> bool take(Result<T> result, T& out, std::string& answer) {
    // On failure out keeps its old value and the answer gets the reason, so a command can write
    // "if (!take(...)) return false;" and be done. On success the answer is left alone.
    if (!result) {
        answer = result.error();
        return false;
    }
    out = std::move(*result);
    return true;
}

} // namespace

// =============================================================================================
// [SECTION] running
// =============================================================================================

ScenarioRunner::ScenarioRunner(Engine& engine, std::ostream& out, std::string baseDir)
    : engine_(engine), probe_(engine), out_(out), baseDir_(std::move(baseDir)) {}

// What a script does as a player, beyond the pointer and keys that the input notes itself,
// goes into the input's journal, so a recording of the script can play it back.
void ScenarioRunner::journal(InputEvent::Kind kind, const std::string& path, double number) {
    // What path and number hold depends on the kind: a scene name, a preference key or an object's
    // path, with an option's index, a slider's value or a speed as the number. Callers journal an
    // action once its checks have passed, so a refused command leaves no event.
    InputEvent e;
    e.kind = kind;
    e.path = path;
    e.number = number;
    engine_.input().journal(std::move(e));
}

// Scripts count simulation frames: at a game speed of 3 one drawn frame runs three of them,
// so a script means the same battle at any speed.
// Headless, nothing sees the screen between the drawn frames of one command: only the last
// is laid out and drawn (the layout is half the cost of a headless frame). In a window every
// frame is drawn.
void ScenarioRunner::runFrames(int n) {
    const bool drawEach = !engine_.backend().isHeadless();
    bool ran = false;
    // step's result is taken off n, so one pass can use up several simulation frames. A quit ends
    // the count early without an error: the command still answers ok, and runStream stops after
    // printing that answer.
    while (n > 0 && !engine_.quitRequested()) {
        n -= engine_.step(n, drawEach);
        ran = true;
    }
    // Makes up for the frames that were run undrawn, so checks after the command meet an
    // up-to-date layout. With a count of 0, or a quit asked for beforehand, no frame ran and there
    // is nothing to present.
    if (ran && !drawEach) engine_.present();
}

int ScenarioRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        out_ << "error 0: cannot open script \"" << path << "\"" << std::endl;
        return 1;
    }
    // The script's folder replaces the base folder given to the constructor, and scene-file falls
    // back on it. tests/run.txt gives "tests", run.txt gives ".", and /run.txt gives an empty
    // string, which still works because a "/" is put between the folder and the path.
    size_t slash = path.find_last_of('/');
    baseDir_ = slash == std::string::npos ? "." : path.substr(0, slash);
    return runStream(in, true);
}

// Reads lines until the end of the stream, a quit, or the first error if asked to stop there. The
// result is an exit code: 1 if a command failed, else 0. Without stopOnFirstError the commands
// after a failed one still run.
int ScenarioRunner::runStream(std::istream& in, bool stopOnFirstError) {
    std::string line;
    int lineNo = 0;
    bool anyFailed = false;
    while (std::getline(in, line)) {
        ++lineNo;
        bool failed = false;
        std::string answer = execute(line, lineNo, failed);
        // Blank and comment lines have an empty answer and print nothing, yet lineNo has counted
        // them, so the number in an error is the line in the script.
        if (answer.empty()) continue;
        // std::endl flushes the answer, so a program that waits for it before sending its next
        // line is not left hanging on a full buffer.
        out_ << answer << std::endl;
        if (failed) {
            anyFailed = true;
            if (stopOnFirstError) return 1;
        }
        if (engine_.quitRequested()) break;
    }
    return anyFailed ? 1 : 0;
}

namespace {
// Shared by the command table and by cmdKey's own refusal, so a wrong number of words and an
// unknown key get the same help.
constexpr const char* kKeyUsage = "key NAME (escape, speed or f, 1-5, up, down, left, right, w, a, s, d, enter or space, tab, "
                                  "shift-tab, u, n, plus, minus; backspace, delete, home, end)";
constexpr const char* kPadUsage = "pad BUTTON [hold|release] (a, b, x, y, back, start, lb, rb, up, down, left, right)";
} // namespace

// The one list of commands: name, usage, least and greatest number of words after the name (-1 for
// no limit), and method. execute checks the counts before the call, so a method may read that
// least number of words without testing for them. Where a command has several forms the counts are
// the outer bounds of them, and the method checks the rest.
const std::vector<ScenarioRunner::Command>& ScenarioRunner::commands() {
    static const std::vector<Command> table = {
        {"scene", "scene NAME", 1, 1, &ScenarioRunner::cmdScene},
        {"scene-file", "scene-file PATH", 1, 1, &ScenarioRunner::cmdSceneFile},
        {"prefs", "prefs set KEY VALUE | prefs delete KEY | prefs clear", 1, 3, &ScenarioRunner::cmdPrefs},
        {"frames", "frames N", 1, 1, &ScenarioRunner::cmdFrames},
        {"wait", "wait SECONDS", 1, 1, &ScenarioRunner::cmdWait},
        {"play", "play SECONDS", 1, 1, &ScenarioRunner::cmdPlay},
        {"tap", "tap world X Y | tap screen X Y | tap cell COL ROW | tap SELECTOR", 1, 3, &ScenarioRunner::cmdTap},
        {"hover", "hover world X Y | hover screen X Y | hover cell COL ROW | hover SELECTOR", 1, 3, &ScenarioRunner::cmdHover},
        {"press", "press world X Y | press screen X Y | press cell COL ROW | press SELECTOR", 1, 3, &ScenarioRunner::cmdPress},
        {"release", "release", 0, 0, &ScenarioRunner::cmdRelease},
        {"wheel", "wheel NOTCHES [WHERE] (positive: away from the player)", 1, 4, &ScenarioRunner::cmdWheel},
        {"pinch", "pinch FACTOR [WHERE] (FACTOR above 0; above 1 spreads the fingers)", 1, 4, &ScenarioRunner::cmdPinch},
        {"click", "click SELECTOR", 1, 1, &ScenarioRunner::cmdClick},
        {"dropdown", "dropdown SELECTOR N", 2, 2, &ScenarioRunner::cmdDropdown},
        {"slider", "slider SELECTOR VALUE", 2, 2, &ScenarioRunner::cmdSlider},
        {"key", kKeyUsage, 1, 1, &ScenarioRunner::cmdKey},
        {"pad", kPadUsage, 1, 2, &ScenarioRunner::cmdPad},
        {"pad-axis", "pad-axis left-x|left-y VALUE (-1 to 1; y up)", 2, 2, &ScenarioRunner::cmdPadAxis},
        {"type", "type \"TEXT\"", 1, 1, &ScenarioRunner::cmdType},
        {"clipboard", "clipboard \"TEXT\"", 1, 1, &ScenarioRunner::cmdClipboard},
        {"focus", "focus lost", 1, 1, &ScenarioRunner::cmdFocus},
        {"speed", "speed N (1 to 3)", 1, 1, &ScenarioRunner::cmdSpeed},
        {"call", "call SELECTOR.Method [ARG ...]", 1, -1, &ScenarioRunner::cmdCall},
        {"set", "set SELECTOR.field VALUE", 2, 2, &ScenarioRunner::cmdSet},
        {"get", "get SELECTOR.field", 1, 1, &ScenarioRunner::cmdGet},
        {"count", "count SELECTOR", 1, 1, &ScenarioRunner::cmdCount},
        {"dump", "dump [FILE]", 0, 1, &ScenarioRunner::cmdDump},
        {"expect", "expect SELECTOR.field OP VALUE (or expect count|text|color|prefs|log|active ...)", 1, 7, &ScenarioRunner::cmdExpect},
        {"check-sizes", "check-sizes NAME (the screen's name in the answer)", 1, 1, &ScenarioRunner::cmdCheckSizes},
    };
    return table;
}

std::string ScenarioRunner::execute(const std::string& rawLine, int lineNo, bool& failed) {
    failed = false;
    auto fail = [&](const std::string& why) {
        failed = true;
        return "error " + std::to_string(lineNo) + ": " + why;
    };
    // Lines from outside may carry any bytes; answers and the state stay valid UTF-8.
    std::string line = repairUtf8(rawLine);
    // t is a reference into words, and name a reference into t, so words has to stay alive to the
    // end of the function.
    const Result<std::vector<Token>> words = tokenize(line);
    if (!words) return fail(words.error());
    const std::vector<Token>& t = *words;
    if (t.empty()) return "";
    const std::string& name = t[0].text;
    for (const Command& c : commands()) {
        // A quoted first word is passed over for every row, so "tap" in quotes ends as an unknown
        // command.
        if (t[0].quoted || name != c.name) continue;
        Args args(t.begin() + 1, t.end());
        int n = static_cast<int>(args.size());
        if (n < c.minArgs || (c.maxArgs >= 0 && n > c.maxArgs)) return fail(std::string("usage: ") + c.usage);
        std::string answer;
        // The same string carries the answer and the reason, and the returned bool says which it
        // is. An empty answer would not be printed by runStream, which is why commands with
        // nothing to report say "ok".
        if (!(this->*c.run)(args, answer)) return fail(answer);
        return answer;
    }
    return fail("unknown command \"" + name + "\"");
}

// =============================================================================================
// [SECTION] pointer
// =============================================================================================

Result<Vec2> ScenarioRunner::screenPointOf(const Args& t, size_t from) {
    // Finds the screen point that a command's place words mean. from is the index of the first of
    // them: 0 for tap, hover and press, 1 for wheel and pinch, where the amount comes first.
    if (t.size() <= from) return Error{"where? (world X Y, screen X Y, cell COL ROW or a selector)"};
    const std::string& kind = t[from].text;
    if (kind == "screen" || kind == "world" || kind == "cell") {
        float a = 0, b = 0;
        // A missing word fails in the same way as one that is not a number, so "tap world 3"
        // answers "world needs two numbers". finiteFloat also keeps values too large for a float
        // out of the pointer's position.
        auto num = [&](size_t i, float& v) { return i < t.size() && finiteFloat(parseValue(t[i]), v); };
        if (!num(from + 1, a) || !num(from + 2, b)) return Error{kind + " needs two numbers"};
        if (kind == "screen") return Vec2{a, b};
        if (kind == "world") return probe_.toScreen({a, b, 0});
        Result<GameObject*> cell = probe_.cell(a, b);
        if (!cell) return Error{cell.error()};
        return probe_.pressPoint(**cell);
    }
    Result<GameObject*> o = probe_.object(t[from].raw);
    // The selector was taken from raw, not text, since the quotes in a name such as "Main Camera"
    // are part of how the probe reads it.
    if (!o) return Error{o.error()};
    return probe_.pressPoint(**o);
}

// =============================================================================================
// [SECTION] commands
// =============================================================================================

bool ScenarioRunner::loadScene(bool fromFile, const std::string& what, std::string& answer) {
    // Lines of the load itself (awake, bad fields) and of its first frame count for `expect log`.
    size_t mark = engine_.log().written();
    // The mark was taken before the load. It becomes the new log mark if the load works; after a
    // failed load the earlier mark stands, so the lines already waiting to be expected still
    // count.
    bool ok = false;
    if (!fromFile) {
        ok = engine_.loadSceneNow(what);
        // The load is noted by its scene name, and after it has worked. A load from a file takes
        // the other branch and writes no event.
        if (ok) journal(InputEvent::Kind::Scene, what);
    } else {
        std::string path = what;
        // A relative path is tried from the working folder first and then beside the script. With
        // a script in tests, "scene-file a.json" opens a.json if that can be read, else
        // tests/a.json. The answer of a failed load still names the path as the script wrote it.
        if (!path.empty() && path[0] != '/') {
            std::ifstream probe(path);
            if (!probe) path = baseDir_ + "/" + path;
        }
        ok = engine_.loadSceneFileNow(path);
    }
    if (!ok) {
        // The last log line is quoted when the load itself logged something. Without the
        // comparison an older, unrelated line could be given as the reason.
        answer = "cannot load " + what + (engine_.log().written() > mark ? ": " + engine_.log().lines().back().text : "");
        return false;
    }
    logMark_ = mark;
    runFrames(1);
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdScene(const Args& a, std::string& answer) { return loadScene(false, a[0].text, answer); }
bool ScenarioRunner::cmdSceneFile(const Args& a, std::string& answer) { return loadScene(true, a[0].text, answer); }

bool ScenarioRunner::cmdPrefs(const Args& a, std::string& answer) {
    Prefs& prefs = engine_.prefs();
    // Set in advance for delete and clear, which have nothing else to say. A path that fails
    // writes its reason over it.
    answer = "ok";
    const std::string& sub = a[0].text;
    if (sub == "set" && a.size() == 3) {
        json v;
        if (!take(valueOf(a[2]), v, answer)) return false;
        int i = 0;
        InputEvent e;
        e.kind = InputEvent::Kind::PrefsSet;
        e.path = a[1].text;
        // The word must be spelled as an integer and fit an int: 3 is stored as an int and "3" as
        // a string, while 3.0 is refused. 3000000000 is an integer but too large, so it gets the
        // message with the range; 3.5, true and none get the other one.
        if (v.is_number_integer() && wholeInt(v, i)) {
            prefs.setInt(a[1].text, i);
            e.number = i;
        } else if (v.is_string()) {
            prefs.setString(a[1].text, v.get<std::string>());
            // Marks that the event's value is in text and not in number, so the string "3" and the
            // int 3 stay apart in the journal.
            e.isText = true;
            e.text = v.get<std::string>();
        } else {
            answer = v.is_number_integer() ? "a preference int is within " + std::to_string(std::numeric_limits<int>::min()) + ".." +
                                                 std::to_string(std::numeric_limits<int>::max())
                                           : "a preference is an int or a \"string\"";
            return false;
        }
        // Reached once the value has been stored, so a refused value leaves no event behind.
        engine_.input().journal(std::move(e));
        answer = "ok";
        return true;
    }
    if (sub == "delete" && a.size() == 2) {
        prefs.deleteKey(a[1].text);
        journal(InputEvent::Kind::PrefsDelete, a[1].text);
        return true;
    }
    if (sub == "clear" && a.size() == 1) {
        prefs.clear();
        journal(InputEvent::Kind::PrefsClear);
        return true;
    }
    // Reached by an unknown first word and also by a wrong number of words, since the table lets
    // one to three words through for the three forms together.
    answer = "usage: prefs set KEY VALUE | prefs delete KEY | prefs clear";
    return false;
}

namespace {
/// Frames are counted in an int; beyond it no play-test runs, and the conversion would be undefined.
bool frameCount(double frames, int& out, const json& v, std::string& answer) {
    // Written as a negated "fits", so infinity and NaN are refused too. Callers have already
    // turned away negative input, so the upper end is the one left to check before the cast.
    if (!(frames <= std::numeric_limits<int>::max())) {
        answer = "too many frames: " + dumpJson(v);
        return false;
    }
    out = static_cast<int>(frames);
    return true;
}
} // namespace

bool ScenarioRunner::cmdFrames(const Args& a, std::string& answer) {
    json v = parseValue(a[0]);
    int n = 0;
    if (!v.is_number() || !(v.get<double>() >= 0)) {
        answer = "usage: frames N";
        return false;
    }
    // A fraction of a frame is dropped: "frames 2.9" runs 2. "frames 0" runs none and still
    // answers ok.
    if (!frameCount(std::floor(v.get<double>()), n, v, answer)) return false;
    runFrames(n);
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdWait(const Args& a, std::string& answer) {
    json v = parseValue(a[0]);
    int n = 0;
    if (!v.is_number() || !(v.get<double>() >= 0)) {
        answer = "usage: wait SECONDS";
        return false;
    }
    // Rounds up so that the wait is at least as long as asked, less a tiny allowance for rounding
    // error. With a frame time of 0.02 held as a float, 0.1 divided by it is about 5.0000001,
    // which would round up to 6 frames; the allowance makes it 5. A wait of 0.11 seconds is 5.5
    // frames and runs 6.
    if (!frameCount(std::ceil(v.get<double>() / engine_.backend().frameTime() - 1e-6), n, v, answer)) return false;
    runFrames(n);
    answer = "ok";
    return true;
}

// Plays for a stretch of real time, unlike wait, which counts simulated time. How many frames that
// makes depends on how fast they run.
bool ScenarioRunner::cmdPlay(const Args& a, std::string& answer) {
    json v = parseValue(a[0]);
    if (!v.is_number() || !(v.get<double>() >= 0) || !(v.get<double>() <= 86400)) {
        answer = "usage: play SECONDS (0 to 86400)";
        return false;
    }
    Backend& backend = engine_.backend();
    // A backend that cannot follow the clock says so here, and the command then runs as a plain
    // wait of the same length. The word has already passed the stricter checks above.
    if (!backend.setClockTime(true)) return cmdWait(a, answer);
    // The steady clock is used because a change of the system's time of day does not move it, so
    // the stretch keeps its length.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(v.get<double>());
    while (std::chrono::steady_clock::now() < end && !engine_.quitRequested())
        engine_.step();
    // Clock time is switched off again on the way out, after a quit as well as at the normal end,
    // so the commands that follow do not run on it.
    backend.setClockTime(false);
    answer = "ok";
    return true;
}

// The shared body of hover (0), press (1) and tap (2). The point is found before a frame runs, so
// it is where the object stands now. A tap takes two simulation frames, down in the first and up
// in the second, so the game gets a frame with the pointer held; a press leaves it down.
bool ScenarioRunner::pointerAt(const Args& a, int presses, std::string& answer) {
    Input& in = engine_.input();
    Vec2 at;
    if (!take(screenPointOf(a, 0), at, answer)) return false;
    in.movePointer(at);
    if (presses == 0) {
        runFrames(1);
    } else {
        in.pressPointer();
        runFrames(1);
        if (presses == 2) {
            in.releasePointer();
            runFrames(1);
        }
    }
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdTap(const Args& a, std::string& answer) { return pointerAt(a, 2, answer); }
bool ScenarioRunner::cmdHover(const Args& a, std::string& answer) { return pointerAt(a, 0, answer); }
bool ScenarioRunner::cmdPress(const Args& a, std::string& answer) { return pointerAt(a, 1, answer); }

// Lifts the pointer where it is. Since hover moves the pointer without lifting it, press, hover
// and release in turn make a drag.
bool ScenarioRunner::cmdRelease(const Args&, std::string& answer) {
    engine_.input().releasePointer();
    runFrames(1);
    answer = "ok";
    return true;
}

// The shared body of wheel and pinch. Without a place the gesture happens where the pointer
// already is; with one the pointer is moved there first and stays there afterwards.
bool ScenarioRunner::zoomGesture(bool isPinch, const Args& a, std::string& answer) {
    float amount = 0;
    // A pinch is a factor, so zero and negative numbers make no sense for it. A wheel amount may
    // be negative, which turns the wheel the other way.
    if (!finiteFloat(parseValue(a[0]), amount) || (isPinch && amount <= 0)) {
        answer = isPinch ? "usage: pinch FACTOR [WHERE] (FACTOR above 0; above 1 spreads the fingers)"
                         : "usage: wheel NOTCHES [WHERE] (positive: away from the player)";
        return false;
    }
    Input& in = engine_.input();
    Vec2 at = in.pointerPosition();
    if (a.size() > 1) {
        if (!take(screenPointOf(a, 1), at, answer)) return false;
        in.movePointer(at);
    }
    if (isPinch)
        in.movePinch(at, at, amount);
    else
        in.turnWheel(amount);
    runFrames(1);
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdWheel(const Args& a, std::string& answer) { return zoomGesture(false, a, answer); }
bool ScenarioRunner::cmdPinch(const Args& a, std::string& answer) { return zoomGesture(true, a, answer); }

bool ScenarioRunner::cmdClick(const Args& a, std::string& answer) {
    GameObject* o = nullptr;
    if (!take(probe_.object(a[0].raw), o, answer)) return false;
    // The click goes to the object itself and not to a point on the screen, as a tap does, so
    // whether the object can be clicked at all has to be tested here.
    if (!o->activeInHierarchy()) {
        answer = "\"" + o->path() + "\" is not active";
        return false;
    }
    engine_.pointer().simulateClick(*o);
    journal(InputEvent::Kind::UiClick, o->path());
    runFrames(1);
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdDropdown(const Args& a, std::string& answer) {
    GameObject* o = nullptr;
    if (!take(probe_.object(a[0].raw), o, answer)) return false;
    int v = 0;
    // An index may be written 3 or 3.0, but 2.5 or a word is refused before the component is
    // looked for.
    if (!wholeInt(parseValue(a[1]), v)) {
        answer = "the value must be a whole number (an option's index)";
        return false;
    }
    auto* d = o->getComponent<Dropdown>();
    if (!d) {
        answer = "\"" + o->path() + "\" has no Dropdown";
        return false;
    }
    d->setValue(v);
    // The object's path is journaled in place of the selector the script used, as for a click or a
    // slider, so the event does not depend on how the script found the object.
    journal(InputEvent::Kind::Dropdown, o->path(), v);
    runFrames(1);
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdSlider(const Args& a, std::string& answer) {
    GameObject* o = nullptr;
    if (!take(probe_.object(a[0].raw), o, answer)) return false;
    float v = 0;
    if (!finiteFloat(parseValue(a[1]), v)) {
        answer = "the value must be a number";
        return false;
    }
    auto* s = o->getComponent<Slider>();
    if (!s) {
        answer = "\"" + o->path() + "\" has no Slider";
        return false;
    }
    s->setValue(v);
    // The value is the float that was set, widened to a double. A double holds every float
    // exactly, so nothing is lost on the way into the journal.
    journal(InputEvent::Kind::Slider, o->path(), v);
    runFrames(1);
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdKey(const Args& a, std::string& answer) {
    // As a keyboard's key: the focused text field takes its editing keys, the game the rest
    // (the arrows and Enter go to both while no field has the focus).
    const std::optional<Key> key = keyNamed(a[0].text);
    const std::optional<int> edit = editKeyNamed(a[0].text);
    // A name may stand for a game key, an editing key or both, and is refused when it is neither.
    if (!key && !edit) {
        answer = std::string("usage: ") + kKeyUsage;
        return false;
    }
    // The editing key is handed over before the focus is looked up, but no frame runs in between.
    // A key that makes the field give up its focus therefore still counts as pressed while typing.
    if (edit) engine_.input().pressEditKey(static_cast<Input::EditKey>(*edit));
    bool typing = false;
    for (TextInput* field : engine_.scene().findAll<TextInput>())
        typing = typing || field->isFocused();
    // While a field has the focus, "key w" does not reach the game, so typing does not set off the
    // game's shortcuts. Escape is the exception and gets through.
    if (key && (!typing || *key == Key::Escape)) engine_.input().pressKey(*key);
    runFrames(1);
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdPad(const Args& a, std::string& answer) {
    const std::optional<PadButton> button = padButtonNamed(a[0].text);
    const std::string how = a.size() > 1 ? a[1].text : "";
    if (!button || (how != "" && how != "hold" && how != "release")) {
        answer = std::string("usage: ") + kPadUsage;
        return false;
    }
    // A press alone lasts one frame; held, it lasts until released.
    if (how != "release") engine_.input().pressPad(*button);
    // Both calls come before the frame is run: "pad a" makes the two of them, "pad a hold" skips
    // this one, and "pad a release" skips the press above.
    if (how != "hold") engine_.input().releasePad(*button);
    runFrames(1);
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdPadAxis(const Args& a, std::string& answer) {
    const std::optional<PadAxis> axis = padAxisNamed(a[0].text);
    float v = 0;
    // A value outside -1 to 1 is refused and not clamped, so a mistyped number shows up as an
    // error.
    if (!axis || !finiteFloat(parseValue(a[1]), v) || v < -1 || v > 1) {
        answer = "usage: pad-axis left-x|left-y VALUE (-1 to 1; y up)";
        return false;
    }
    engine_.input().movePadAxis(*axis, v);
    runFrames(1);
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdType(const Args& a, std::string& answer) {
    // The text is the decoded word, so \n and \t inside quotes arrive as a newline and a tab. The
    // whole text is fed before a single frame.
    engine_.input().typeText(a[0].text);
    runFrames(1);
    answer = "ok";
    return true;
}

// Not journaled: a recording keeps what the game reads from the clipboard, when it reads it.
bool ScenarioRunner::cmdClipboard(const Args& a, std::string& answer) {
    engine_.backend().setClipboardText(a[0].text);
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdFocus(const Args& a, std::string& answer) {
    if (a[0].text != "lost") {
        answer = "usage: focus lost";
        return false;
    }
    engine_.input().loseFocus();
    runFrames(1);
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdSpeed(const Args& a, std::string& answer) {
    json v = parseValue(a[0]);
    // Needs an integer spelling, so 2.0 is refused. The limits are tested on a long long, before
    // the narrowing to int below, so a huge number cannot wrap round into the allowed range.
    if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > Engine::kMaxGameSpeed) {
        answer = "usage: speed N (1 to " + std::to_string(Engine::kMaxGameSpeed) + ")";
        return false;
    }
    journal(InputEvent::Kind::Speed, "", static_cast<double>(v.get<long long>()));
    // Runs no frame: the new speed is felt from the next command that does. "frames 6" covers the
    // same simulated time at any speed, with fewer drawn frames at a higher one.
    engine_.setGameSpeed(static_cast<int>(v.get<long long>()));
    answer = "ok";
    return true;
}

bool ScenarioRunner::cmdCall(const Args& a, std::string& answer) {
    const std::string& sel = a[0].raw;
    size_t dot = sel.rfind('.');
    // The last dot parts the selector from the method. A quote after that dot means the dot is
    // inside a quoted name, as in "a.b", so there is no method to call; a dot in first place
    // leaves no selector.
    if (dot == std::string::npos || dot == 0 || sel.find('"', dot) != std::string::npos) {
        answer = "usage: call SELECTOR.Method [ARG ...]";
        return false;
    }
    std::string method = sel.substr(dot + 1);
    Result<Place> p = probe_.find(sel.substr(0, dot));
    if (!p) {
        answer = p.error();
        return false;
    }
    // On an object or component; a field is the object it refers to.
    GameObject* object = p->object;
    Component* comp = p->component;
    if (!p->isObject()) {
        Result<GameObject*> o = probe_.object(*p, sel.substr(0, dot));
        if (!o) {
            answer = o.error();
            return false;
        }
        object = *o;
        comp = nullptr;
    }
    // Without a named component the object's components are asked in order, and the first that has
    // the method is called. If two have one of the same name, the script has to name the component
    // to reach the second.
    const MethodInfo* m = nullptr;
    if (comp) {
        m = comp->typeInfo().findMethod(method);
    } else {
        for (auto& c : object->components())
            if ((m = c->typeInfo().findMethod(method))) {
                comp = c.get();
                break;
            }
    }
    if (!m) {
        // comp is still null when the search over the components found nothing, so the message
        // names the object in that case and the component's type otherwise.
        answer = "no method \"" + method + "\" on " + (comp ? comp->typeInfo().name : "\"" + object->path() + "\"");
        return false;
    }
    // The arguments are all read before the call, so a bad one means that the method is not run at
    // all.
    std::vector<json> values;
    for (size_t i = 1; i < a.size(); ++i) {
        json v;
        if (!take(valueOf(a[i]), v, answer)) return false;
        values.push_back(std::move(v));
    }
    // Neither call nor set runs a frame or writes to the journal, unlike the commands that act as
    // a player.
    const Result<json> result = m->invoke(*comp, values);
    if (!result) {
        answer = result.error();
        return false;
    }
    answer = result->is_null() ? "ok" : "ok " + dumpJson(*result);
    return true;
}

bool ScenarioRunner::cmdSet(const Args& a, std::string& answer) {
    Result<Place> p = probe_.find(a[0].raw);
    json v;
    if (!p) {
        answer = p.error();
        return false;
    }
    // The place was looked up first, so when both words are bad the answer is about the selector.
    if (!take(valueOf(a[1]), v, answer)) return false;
    Result<> done = probe_.set(*p, v);
    answer = done ? "ok" : done.error();
    return done.ok();
}

bool ScenarioRunner::cmdGet(const Args& a, std::string& answer) {
    Result<json> v = probe_.get(a[0].raw);
    // The value is printed as JSON, so a string comes back in quotes and the answer "ok "3"" can
    // be told from "ok 3".
    answer = v ? "ok " + dumpJson(*v) : v.error();
    return v.ok();
}

bool ScenarioRunner::cmdCount(const Args& a, std::string& answer) {
    Result<size_t> n = probe_.count(a[0].raw);
    answer = n ? "ok " + std::to_string(*n) : n.error();
    return n.ok();
}

bool ScenarioRunner::cmdCheckSizes(const Args& a, std::string& answer) {
    // As the next drawn frame shows it: what the last frame changed is laid out first.
    Ui::layout(engine_, engine_.scene());
    const LayoutReport report = checkLayout(engine_, LayoutRules::of(engine_.display()));
    const std::string& screen = a[0].text;
    // Without this a run that could not measure would find no problems and pass as a good layout.
    if (!report.measured) {
        answer = screen + ": no fonts to measure the texts with";
        return false;
    }
    if (report.problems.empty()) {
        // Sizes are rounded to hundredths of a millimetre after widening to double: 2.347 becomes
        // 234.7, then 235, then 2.35. Rounding as a float would print a long tail of digits.
        json j = {{"screen", screen},
                  {"texts", report.texts},
                  {"textsAtFullSize", report.textsAtFullSize},
                  {"controls", report.controls},
                  {"smallestTextMm", std::round(static_cast<double>(report.smallestTextMm) * 100) / 100},
                  {"smallestControlMm", std::round(static_cast<double>(report.smallestControlMm) * 100) / 100}};
        answer = "ok " + dumpJson(j);
        return true;
    }
    // The problems share one line, because an answer is one line. Two of them read "NAME: 2
    // problems: PATH: WHAT; PATH: WHAT".
    answer = screen + ": " + std::to_string(report.problems.size()) + (report.problems.size() == 1 ? " problem" : " problems");
    for (size_t i = 0; i < report.problems.size(); ++i)
        answer += (i ? "; " : ": ") + report.problems[i].path + ": " + report.problems[i].what;
    return false;
}

bool ScenarioRunner::cmdDump(const Args& a, std::string& answer) {
    // The state is taken with the old mark, so it covers the log since the last dump or scene
    // load. Moving the mark afterwards makes the next dump and the next log expectation start from
    // here, even if the file below cannot be written.
    json state = dumpState(engine_, logMark_);
    logMark_ = engine_.log().written();
    if (a.size() == 1) {
        // The path is taken from the working folder as it stands; the script's folder plays no
        // part, unlike for scene-file.
        std::ofstream f(a[0].text);
        f << dumpJson(state, 2) << '\n';
        // Flushed before the test, because a full disk may show up only when the buffer is written
        // out. The one test covers a failed open as well.
        f.flush();
        if (!f) {
            answer = "cannot write \"" + a[0].text + "\"";
            return false;
        }
        answer = "ok";
        return true;
    }
    answer = "ok " + dumpJson(state);
    return true;
}

// =============================================================================================
// [SECTION] expect
// =============================================================================================

namespace {

/// Whether the comparison holds, or why the values cannot be compared.
Result<bool> compare(const json& found, const std::string& op, const json& want) {
    // A lambda cannot name itself, so it is passed to itself as self to go down into nested
    // arrays. Arrays must have the same length, and the tolerance holds for each number in them:
    // [1.00005, 2] is close to [1, 2] within 1e-4. Values of other kinds must be equal.
    auto approx = [](const json& a, const json& b, double tol, auto& self) -> bool {
        if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= tol;
        if (a.is_array() && b.is_array()) {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!self(a[i], b[i], tol, self)) return false;
            return true;
        }
        return a == b;
    };
    if (op == "~=") return approx(found, want, 1e-4, approx);
    if (op == "==" || op == "!=") {
        // Two numbers are compared as doubles, so 3 equals 3.0. The string "3" and the number 3
        // are different values.
        bool eq = (found.is_number() && want.is_number()) ? found.get<double>() == want.get<double>() : found == want;
        return op == "==" ? eq : !eq;
    }
    if (op == "<" || op == "<=" || op == ">" || op == ">=") {
        // Ordering anything but two numbers is an error and not a plain false, so the script's
        // author learns that the kinds are wrong and not that the value is.
        if (!found.is_number() || !want.is_number()) return Error{"cannot order " + dumpJson(found) + " and " + dumpJson(want)};
        double a = found.get<double>(), b = want.get<double>();
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        return a >= b;
    }
    return Error{"unknown comparison \"" + op + "\""};
}

// Must list the same signs that compare handles: cmdExpect refuses a sign that is not in here
// before compare sees it.
const char* kOps[] = {"==", "!=", "<", "<=", ">", ">=", "~="};
bool isOp(const std::string& s) {
    for (auto* o : kOps)
        if (s == o) return true;
    return false;
}

} // namespace

bool ScenarioRunner::cmdExpect(const Args& a, std::string& answer) {
    // The last step of the expectations: it compares and words the answer. A mismatch reads like
    // "expected count Enemy == 3, found 2", while values that cannot be compared give compare's
    // own reason.
    auto check = [&](const json& found, const std::string& op, const json& want, const std::string& what) {
        if (!isOp(op)) {
            answer = "unknown comparison \"" + op + "\"";
            return false;
        }
        const Result<bool> holds = compare(found, op, want);
        if (holds && *holds) {
            answer = "ok";
            return true;
        }
        answer = holds ? "expected " + what + " " + op + " " + dumpJson(want) + ", found " + dumpJson(found) : holds.error();
        return false;
    };
    auto value = [&](const Token& t, json& out) { return take(valueOf(t), out, answer); };
    auto objectOf = [&](const Token& selector, GameObject*& out) { return take(probe_.object(selector.raw), out, answer); };
    // The kinds of expect, each with the number of words after its kind.
    struct Kind {
        const char* name;
        const char* usage;
        size_t words;
        std::function<bool(const Args&)> run;
    };
    // Built anew on each call and not static, because the functions capture this call's answer and
    // helpers by reference. Their words are counted without the kind, so t[0] is the first word
    // after it.
    const Kind kinds[] = {
        {"count", "expect count SELECTOR OP N", 3,
         [&](const Args& t) {
             Result<size_t> n = probe_.count(t[0].raw);
             json want;
             if (!n) answer = n.error();
             // The chain stops at the first step that fails and leaves that step's reason in the
             // answer. The count is read only after n has been tested.
             return n && value(t[2], want) && check(*n, t[1].text, want, "count " + t[0].raw);
         }},
        {"text", "expect text SELECTOR OP \"TEXT\"", 3,
         [&](const Args& t) {
             GameObject* o = nullptr;
             json want;
             if (!objectOf(t[0], o) || !value(t[2], want)) return false;
             const Label* label = o->getComponent<Label>();
             if (!label) {
                 answer = "\"" + o->path() + "\" has no text label";
                 return false;
             }
             return check(label->text, t[1].text, want, "text of " + t[0].raw);
         }},
        {"color", "expect color SELECTOR OP R G B A", 6,
         [&](const Args& t) {
             GameObject* o = nullptr;
             if (!objectOf(t[0], o)) return false;
             Color c;
             // The first of sprite, image and label that the object has gives the colour, so on an
             // object with both an image and a label the image is compared.
             if (auto* sr = o->getComponent<SpriteRenderer>())
                 c = sr->color;
             else if (auto* img = o->getComponent<Image>())
                 c = img->color;
             else if (auto* label = o->getComponent<Label>())
                 c = label->color;
             else {
                 answer = "\"" + o->path() + "\" has no sprite, image or label";
                 return false;
             }
             json found = {Codec<float>::shortest(c.r), Codec<float>::shortest(c.g), Codec<float>::shortest(c.b),
                           Codec<float>::shortest(c.a)};
             json want = json::array();
             for (size_t i = 2; i < 6; ++i) {
                 json v;
                 if (!value(t[i], v)) return false;
                 want.push_back(v);
             }
             const std::string& op = t[1].text;
             // Colours compare within half a step of the 0-255 scale.
             if (op == "==" || op == "~=") {
                 // Half a step is about 0.00196. A found 64/255, about 0.25098, passes for a
                 // wanted 0.25, while 65/255, about 0.2549, does not. The other signs skip this:
                 // != is exact, and the ordering signs are refused because the colours are lists.
                 for (size_t i = 0; i < 4; ++i)
                     if (!want[i].is_number() || !(std::fabs(found[i].get<double>() - want[i].get<double>()) <= 0.5 / 255.0)) {
                         answer = "expected colour " + dumpJson(want) + ", found " + dumpJson(found);
                         return false;
                     }
                 answer = "ok";
                 return true;
             }
             return check(found, op, want, "colour of " + t[0].raw);
         }},
        {"prefs", "expect prefs KEY OP VALUE", 3,
         [&](const Args& t) {
             json want;
             if (!value(t[2], want)) return false;
             const std::string& key = t[0].text;
             // The kind of the wanted value decides how the preference is read: == 3 asks for the
             // int, and == "3" for the string under the same key.
             json found = want.is_string() ? json(engine_.prefs().getString(key)) : json(engine_.prefs().getInt(key));
             return check(found, t[1].text, want, "prefs " + key);
         }},
        {"log", "expect log \"LINE\"", 1,
         [&](const Args& t) {
             // The mark is not moved, so a script can expect several lines after one action, in
             // whatever order they were logged.
             if (engine_.log().contains(t[0].text, logMark_)) {
                 answer = "ok";
                 return true;
             }
             answer = "no log line \"" + t[0].text + "\" since the last dump or scene load";
             return false;
         }},
        {"focus", "expect focus OP field|none|\"PATH\" (the keyboard's and pads' focus: the highlighted cell, nothing, a control)", 2,
         [&](const Args& t) {
             json want;
             // This kind has no selector, so the comparison is its first word. A bare none has
             // become null by now, while field and a quoted path are strings.
             return value(t[1], want) && check(dumpFocus(engine_)["on"], t[0].text, want, "focus");
         }},
        {"active", "expect active SELECTOR OP true", 3,
         [&](const Args& t) {
             GameObject* o = nullptr;
             json want;
             return objectOf(t[0], o) && value(t[2], want) && check(o->activeInHierarchy(), t[1].text, want, "active " + t[0].raw);
         }},
    };
    // Kind names are matched against a bare first word. A quoted word skips them and is read as
    // the selector of a field.
    if (!a[0].quoted)
        for (const Kind& k : kinds) {
            if (a[0].text != k.name) continue;
            // The count is exact here, so the functions above may index their words without
            // checking. The table's limit of seven fits the longest kind, color, with its six
            // words.
            if (a.size() != k.words + 1) {
                answer = std::string("usage: ") + k.usage;
                return false;
            }
            return k.run(Args(a.begin() + 1, a.end()));
        }
    if (a.size() != 3) {
        answer = "usage: expect SELECTOR.field OP VALUE";
        return false;
    }
    // The plain form: a field, a comparison and a value. The field is read first, so a selector
    // that finds nothing is reported before a bad value.
    Result<json> found = probe_.get(a[0].raw);
    json want;
    if (!found) {
        answer = found.error();
        return false;
    }
    if (!value(a[2], want)) return false;
    return check(*found, a[1].text, want, a[0].raw);
}

} // namespace gh
