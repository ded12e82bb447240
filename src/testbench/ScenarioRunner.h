#pragma once
// The scenario runner: one command a line, one answer line each ("ok", "ok <json>" or
// "error LINE: reason"). From a file the first error ends the run with exit code 1; from a
// stream that plays line by line it goes on and exits 1 at the end if any command failed.
//
// Lines. Words are separated by spaces; `#` outside quotes starts a comment. A word in double
// quotes is a string ("a b", with \n, \t, \" and \\ escapes); a word that begins with '[' runs
// to its matching ']' (a JSON array: [1.5, -2, 0]). Values are numbers, true/false, none (or
// null), strings, or arrays; a bare word where a string is meant is that word.
//
// Selectors name a thing in the running scene:
//
//   Canvas/PauseMenu            the object at that path of names from a root (first in scene order)
//   Cell#3                      the 4th of the siblings named "Cell" (from 0); "Cell" is "Cell#0"
//   "Main Camera", Canvas/"Pause Menu"#1
//                               a quoted name is taken as it stands (spaces, '/', '.', ':', '#');
//                               a whole quoted word is a selector when a command wants one
//   @CellScr, @CellScr#12       the first (the 13th) component of that type in scene order, active
//                               or not, leaving out objects on their way out
//   PATH:Type, @CellScr#3:SpriteRenderer
//                               that component on the object (PATH:Transform: the object's own fields)
//   SELECTOR.field              a field; lists index with [i] (AllTowers[3]), records go on with
//                               .name (waves[0].countFirst); a reference goes on into what it
//                               refers to (@GameManagerScr.winMenu.active), and REF:Type picks
//                               that component there (@EnemyScr.healthBar:Image.fillAmount)
//   OBJECT.name, .tag, .active, .activeSelf, .position, .localPosition, .rotation,
//   .localRotation, .localScale, .childCount, .path
//                               what every object has
//
// Indexes are whole decimal numbers; one beyond anything in the scene finds nothing.
//
// Commands (ARG... counts are checked before anything runs):
//
//   scene NAME | scene-file PATH     load a scene (of the build list / a file), run its first frame
//   prefs set KEY VALUE | prefs delete KEY | prefs clear
//   frames N | wait SECONDS          run N frames / frames until that much frame time passed
//   play SECONDS                     in a window: that many seconds on the clock, as a player's
//                                    run has them (frames paced by the display and timed by the
//                                    clock, each drawn only when it changed); headless: wait
//   tap|hover|press world X Y | screen X Y | cell COL ROW | SELECTOR;  release
//                                    a cell or a selector is pressed in the middle of its rectangle
//                                    on screen, or of its collider (refused with neither)
//   wheel NOTCHES [WHERE] | pinch FACTOR [WHERE]
//                                    a zoom gesture at the pointer, or at WHERE (as tap takes it);
//                                    wheel: positive turns away from the player; pinch: above 1 spreads
//   click SELECTOR                   a UI click (enter, press, release, click)
//   dropdown SELECTOR N | slider SELECTOR V
//   key NAME                         a key goes down, as on a keyboard: escape, speed (or f: cycles
//                                    the game speed), 1-5 (buy in an open shop, else 1-3 set the
//                                    speed), up, down, left, right, w, a, s, d, enter (or space),
//                                    tab, shift-tab, u, n, plus, minus (Navigation.h); backspace,
//                                    delete, home, end, and left, right, enter as well, edit the
//                                    focused text field, which then takes them alone
//   pad BUTTON [hold|release]        a game controller's button: pressed and let go in one frame,
//                                    or held, or let go (a, b, x, y, back, start, lb, rb, up,
//                                    down, left, right: the d-pad)
//   pad-axis left-x|left-y VALUE     the left stick stands at VALUE (-1 to 1, y up) until moved again
//   type "TEXT"                      text typed into the system's text input (the focused field)
//   clipboard "TEXT"                 TEXT on the system clipboard, as another program copies it
//   focus lost                       the window loses focus
//   speed N                          1 to 3 simulation frames per drawn frame (no frame runs)
//   call SELECTOR.Method [ARG ...]   answers "ok" or "ok <result>"
//   set SELECTOR.field VALUE | get SELECTOR.field
//                                    one value read or written in place (FieldProbe.h)
//   count SELECTOR                   "ok N", counted as `expect count` counts
//   dump [FILE]                      the whole state as one line of JSON (or into FILE)
//   expect SELECTOR.field OP VALUE   OP: == != < <= > >= ~= (~=: within 1e-4)
//   expect count SELECTOR OP N       components of a type (@Type: as @Type#k counts them), children
//                                    of an object, or entries of a list field
//   expect text SELECTOR OP "TEXT" | expect color SELECTOR OP R G B A (sprite, image or label tint)
//   expect prefs KEY OP VALUE | expect active SELECTOR OP true|false
//   expect focus OP field|none|"PATH" the keyboard's and pads' focus: the highlighted cell, nothing,
//                                    or the control at PATH (also "focus" in the dump)
//   expect log "LINE"                logged since the last dump or scene load (the load's own
//                                    lines and its first frame's included)
//   check-sizes NAME                 the layout check of the screen as it shows now (LayoutCheck.h):
//                                    "ok {texts (and how many at the player's full text size),
//                                    controls, smallest text and control in mm}", or
//                                    an error naming NAME, each object's path and the size found
//
// Commands that act like a player (tap, hover, press, release, wheel, pinch, click, key, pad, pad-axis, type,
// focus, dropdown, slider) run one frame each (tap: two, pressing in the first and releasing
// in the second); scene loads run the scene's first frame; speed, clipboard, call, set, get,
// count, prefs, dump, expect and check-sizes run none. Frames are simulation frames: at `speed N` each drawn
// frame runs N of them, as the battle's speed control does, so a script plays the same
// battle at any speed.

#include "runtime/Input.h"
#include "runtime/Json.h"
#include "testbench/FieldProbe.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace gh {

class Engine;
class GameObject;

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
        std::string text; // a quoted word without its quotes and escapes
        bool quoted = false;
        std::string raw; // the word as written
    };
    using Args = std::vector<Token>;
    static Result<std::vector<Token>> tokenize(const std::string& line);
    static json parseValue(const Token& t);

    /// One command: its name, its usage line, how many words may follow it (max -1: any
    /// number), and what runs it. A handler returns false with the reason in `answer`;
    /// on success `answer` is the whole answer line ("ok" unless it has a value).
    struct Command {
        const char* name;
        const char* usage;
        int minArgs;
        int maxArgs;
        bool (ScenarioRunner::*run)(const Args& args, std::string& answer);
    };
    /// Every command, in the order of the usage text.
    static const std::vector<Command>& commands();

private:
    /// The point on the screen that the words from `from` on name (world X Y, screen X Y,
    /// cell COL ROW or a selector), or why they name none.
    Result<Vec2> screenPointOf(const Args& args, size_t from);
    void runFrames(int n);
    void journal(InputEvent::Kind kind, const std::string& path = "", double number = 0);

    // The commands; `args` are the words after the command's name.
    bool cmdScene(const Args& args, std::string& answer);
    bool cmdSceneFile(const Args& args, std::string& answer);
    bool cmdPrefs(const Args& args, std::string& answer);
    bool cmdFrames(const Args& args, std::string& answer);
    bool cmdWait(const Args& args, std::string& answer);
    bool cmdPlay(const Args& args, std::string& answer);
    bool cmdTap(const Args& args, std::string& answer);
    bool cmdHover(const Args& args, std::string& answer);
    bool cmdPress(const Args& args, std::string& answer);
    bool cmdRelease(const Args& args, std::string& answer);
    bool cmdWheel(const Args& args, std::string& answer);
    bool cmdPinch(const Args& args, std::string& answer);
    bool cmdClick(const Args& args, std::string& answer);
    bool cmdDropdown(const Args& args, std::string& answer);
    bool cmdSlider(const Args& args, std::string& answer);
    bool cmdKey(const Args& args, std::string& answer);
    bool cmdPad(const Args& args, std::string& answer);
    bool cmdPadAxis(const Args& args, std::string& answer);
    bool cmdFocus(const Args& args, std::string& answer);
    bool cmdType(const Args& args, std::string& answer);
    bool cmdClipboard(const Args& args, std::string& answer);
    bool cmdSpeed(const Args& args, std::string& answer);
    bool cmdCall(const Args& args, std::string& answer);
    bool cmdSet(const Args& args, std::string& answer);
    bool cmdGet(const Args& args, std::string& answer);
    bool cmdCount(const Args& args, std::string& answer);
    bool cmdCheckSizes(const Args& args, std::string& answer);
    bool cmdDump(const Args& args, std::string& answer);
    bool cmdExpect(const Args& args, std::string& answer);

    bool loadScene(bool fromFile, const std::string& what, std::string& answer);
    bool pointerAt(const Args& args, int presses, std::string& answer);
    bool zoomGesture(bool isPinch, const Args& args, std::string& answer);

    Engine& engine_;
    FieldProbe probe_;
    std::ostream& out_;
    std::string baseDir_;
    size_t logMark_ = 0;
};

} // namespace gh
