#pragma once
// The scenario runner: one command a line, one answer line each ("ok", "ok <json>" or
// "error LINE: reason"). From a file the first error ends the run with exit code 1; from a
// stream that plays line by line it goes on and exits 1 at the end if any command failed.
//
// Commands that act like a player (tap, hover, press, release, wheel, pinch, click, key,
// focus, dropdown, slider) run one frame each (tap: two, pressing in the first and releasing in the second);
// scene loads run the scene's first frame; speed, call, set, get, count, prefs, dump and
// expect run none. Frames are simulation frames: `speed N` (1 to 3) makes each drawn frame
// run N of them, as the battle's speed control does, and a script plays the same battle at
// any speed. `key NAME` presses escape, speed (cycles the speed), 1, 2 or 3; `focus lost`
// is the window losing focus.

#include "platform/Json.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace gh {

class Backend;
class Component;
class Engine;
class GameObject;
struct FieldInfo;

class ScenarioRunner {
public:
    ScenarioRunner(Engine& engine, std::ostream& out, std::string baseDir = ".");

    /// Runs a script file; returns the exit code.
    int runFile(const std::string& path);
    /// Runs commands from a stream as they arrive.
    int runStream(std::istream& in, bool stopOnFirstError);
    /// Executes one line; returns the answer ("" for blank and comment lines).
    std::string execute(const std::string& line, int lineNo, bool& failed);

    struct Token {
        std::string text;
        bool quoted = false;
    };
    static std::vector<Token> tokenize(const std::string& line, std::string& error);
    static json parseValue(const Token& t);

private:
    struct Target {
        GameObject* object = nullptr;
        Component* component = nullptr;
    };
    struct Place {
        Target target;
        const FieldInfo* field = nullptr; // a component field
        std::string objectField;          // or a field every object has
        json::json_pointer pointer;       // inside the field's JSON value
        json value;
    };
    struct Selector {
        std::string base;
        std::string type;
        std::vector<std::string> segments;
    };

    bool parseSelector(const std::string& text, Selector& out, std::string& error) const;
    bool resolveBase(const Selector& s, Target& out, std::string& error);
    /// Follows field segments; a result with neither field nor objectField is an object target.
    bool navigate(Target start, const std::vector<std::string>& segments, Place& out, std::string& error);
    bool resolveObject(const std::string& selector, GameObject*& out, std::string& error);
    bool resolvePlace(const std::string& selector, Place& out, std::string& error);
    bool setPlace(Place& place, const json& value, std::string& error);
    bool screenPointOf(const std::vector<Token>& args, size_t from, float& x, float& y, std::string& error);
    void runFrames(int n);

    std::string cmdExpect(const std::vector<Token>& t, std::string& error);
    bool cmdPointer(const std::string& cmd, const std::vector<Token>& t, std::string& error);
    /// `wheel NOTCHES [WHERE]`, `pinch FACTOR [WHERE]`: a zoom gesture, at the pointer unless told.
    bool cmdZoomGesture(const std::string& cmd, const std::vector<Token>& t, std::string& error);

    Engine& engine_;
    std::ostream& out_;
    std::string baseDir_;
    size_t logMark_ = 0;
};

} // namespace gh
