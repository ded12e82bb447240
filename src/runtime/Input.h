#pragma once
// Input state for the current frame: the primary pointer (mouse or first touch) in screen
// pixels with the origin at the bottom-left corner and y up, the mouse wheel, a two-finger
// pinch, the keys the game reacts to (Escape is also the Android back button), the game
// controllers' buttons and left stick (all pads as one), which of pointer, keyboard and pad
// was used last, and the window losing focus (the app going to the background).
// Backends and tests feed events; the engine turns them into per-frame flags.
//
// Everything fed since the last drawn frame (typed text and editing keys included) is also kept
// in a journal, together with the UI actions that a script makes directly and what the game
// read from the clipboard: a replay recorder writes it down.

#include "runtime/Math.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gh {

/// The keys the game reacts to. Enter stands for Space as well; Tab with Shift is BackTab.
enum class Key : int {
    Escape,
    SpeedCycle, // F
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Enter,
    Tab,
    BackTab,
    U,
    N,
    ZoomIn,  // + (=), keypad +
    ZoomOut, // -, keypad -
};
inline constexpr int kKeyCount = 22;

/// The key's name in scripts and replays ("escape", "speed" (F), "1" … "5", "up", "down",
/// "left", "right", "w", "a", "s", "d", "enter", "tab", "shift-tab", "u", "n", "plus",
/// "minus"); "f" and "space" are taken for "speed" and "enter".
[[nodiscard]] std::string_view keyName(Key key);
[[nodiscard]] std::optional<Key> keyNamed(std::string_view name);
/// The key as its cap reads, for the labels on the controls ("Esc", "F", "1", "↑", "U").
[[nodiscard]] std::string_view keyCap(Key key);

/// A game controller's buttons, as SDL's game controller names them (the Xbox layout).
enum class PadButton : int { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, Up, Down, Left, Right };
inline constexpr int kPadButtonCount = 12;
/// The left stick's two axes, -1..1, x to the right and y up.
enum class PadAxis : int { LeftX, LeftY };
inline constexpr int kPadAxisCount = 2;
/// How far the stick must be pushed (0..1) to count as a push: to move a highlight, and for
/// the pad to be the input in use.
inline constexpr float kStickPush = 0.5f;

/// Names in scripts and replays: "a", "b", "x", "y", "back", "start", "lb", "rb", "up",
/// "down", "left", "right"; the axes "left-x", "left-y".
[[nodiscard]] std::string_view padButtonName(PadButton button);
[[nodiscard]] std::optional<PadButton> padButtonNamed(std::string_view name);
[[nodiscard]] std::string_view padAxisName(PadAxis axis);
[[nodiscard]] std::optional<PadAxis> padAxisNamed(std::string_view name);
/// The button as the pad's face shows it, for the labels on the controls ("A", "LB", "Start").
[[nodiscard]] std::string_view padButtonCap(PadButton button);

/// Which of the three kinds of input the player used last.
enum class InputDevice : int { Pointer, Keyboard, Pad };

/// The editing key's name in scripts and replays ("backspace", "delete", "left", "right",
/// "home", "end", "enter"); kEditKeyCount of them, in the order of Input::EditKey.
inline constexpr int kEditKeyCount = 7;
[[nodiscard]] std::string_view editKeyName(int key);
[[nodiscard]] std::optional<int> editKeyNamed(std::string_view name);

/// One input that reached the game, as fed.
struct InputEvent {
    enum class Kind : int {
        Move,      // pointer moved to `position`
        Press,     // primary button down
        Release,   // primary button up
        KeyDown,   // `key` went down
        FocusLost, // the window lost focus, or the app went to the background
        Wheel,     // the wheel turned by `number` notches
        Pinch,     // a pinch moved its centre from `position` to `position2`, spreading by `number`
        UiClick,   // a UI click on the object at `path` (scripts)
        Dropdown,  // a drop-down at `path` set to `number` (scripts)
        Slider,    // a slider at `path` set to `number` (scripts)
        Speed,     // the game speed set to `number` (scripts)
        Scene,     // the scene `path` of the build list loaded (scripts)
        PrefsSet,  // the preference `path` set to `text` (a string) or `number` (an int)
        PrefsDelete,
        PrefsClear,
        Text,      // UTF-8 `text` typed into the system's text input
        EditKey,   // a text-editing key (`number`, an Input::EditKey) went down
        Clipboard, // the game read `text` from the system clipboard
        PadDown,   // a game controller's button (`code`, a PadButton) went down
        PadUp,     // … and came up
        PadAxis,   // the stick's axis `code` (a PadAxis) stands at `number` (-1..1)
    };
    Kind kind = Kind::Move;
    Vec2 position{}, position2{};
    Key key = Key::Escape;
    int code = 0;
    double number = 0;
    bool isText = false; // PrefsSet: the value is `text`
    std::string path;
    std::string text;
};

class Input {
public:
    [[nodiscard]] Vec2 pointerPosition() const { return position_; }
    /// The primary button went down this frame.
    [[nodiscard]] bool pointerDown() const { return down_; }
    [[nodiscard]] bool pointerUp() const { return up_; }
    [[nodiscard]] bool pointerHeld() const { return held_; }
    [[nodiscard]] bool escapeDown() const { return keyDown(Key::Escape); }
    /// The key went down this frame (and was not taken by a control's shortcut).
    [[nodiscard]] bool keyDown(Key key) const { return keys_[static_cast<size_t>(key)]; }
    /// A pad's button went down this frame (and was not taken by a control), or is held.
    [[nodiscard]] bool padDown(PadButton b) const { return (padDown_ >> static_cast<int>(b)) & 1u; }
    [[nodiscard]] bool padHeld(PadButton b) const { return (padHeld_ >> static_cast<int>(b)) & 1u; }
    /// Where the stick's axis stands, -1..1.
    [[nodiscard]] float padAxis(PadAxis a) const { return axes_[static_cast<size_t>(a)]; }
    /// Back: Escape (Android's back), or a pad's B.
    [[nodiscard]] bool backDown() const { return escapeDown() || padDown(PadButton::B); }
    /// The kind of input the player used last: the pointer (mouse or touch), the keyboard or
    /// a pad. Only the pointer's presses and real moves count for it (a move to where it was
    /// does not), and every key but Escape.
    [[nodiscard]] InputDevice device() const { return device_; }
    /// Takes a key or pad press of this frame for a control: nothing later in the frame sees it.
    void consume(Key key) { keys_[static_cast<size_t>(key)] = false; }
    void consume(PadButton b) { padDown_ &= ~(1u << static_cast<int>(b)); }
    /// The window lost focus (or the app went to the background) since the last frame.
    [[nodiscard]] bool focusLost() const { return focusLost_; }
    /// Mouse wheel notches turned this frame; positive away from the player (zoom in).
    [[nodiscard]] float wheelDelta() const { return wheel_; }

    /// A two-finger pinch as it moved this frame: the factor by which the fingers' spread grew
    /// (above 1: apart, zoom in) and where their midpoint was before and is now, in screen pixels.
    struct Pinch {
        bool active = false;
        float scale = 1;
        Vec2 centreBefore{}, centreNow{};
    };
    [[nodiscard]] const Pinch& pinch() const { return pinch_; }

    /// Keys that edit a text field.
    enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter };
    /// UTF-8 text typed this frame (the system's text input: keyboard, IME, on-screen keyboard).
    [[nodiscard]] const std::string& typedText() const { return typed_; }
    /// An editing key went down (or repeated) this frame.
    [[nodiscard]] bool editKeyDown(EditKey k) const { return (editKeys_ >> static_cast<int>(k)) & 1u; }

    // Fed by backends and tests; takes effect at the next frame.
    void movePointer(Vec2 screen) {
        if (screen.x != nextPosition_.x || screen.y != nextPosition_.y) deviceQueued_ = InputDevice::Pointer;
        nextPosition_ = screen;
        note(InputEvent::Kind::Move, screen);
    }
    void pressPointer() {
        pressQueued_ = true;
        deviceQueued_ = InputDevice::Pointer;
        note(InputEvent::Kind::Press);
    }
    void releasePointer() {
        releaseQueued_ = true;
        note(InputEvent::Kind::Release);
    }
    void pressKey(Key key) {
        keysQueued_[static_cast<size_t>(key)] = true;
        // Escape is Android's Back and every mouse player's pause as well: it alone does not
        // make the keyboard the input in use (no frames or key labels come up for it).
        if (key != Key::Escape) deviceQueued_ = InputDevice::Keyboard;
        note(InputEvent::Kind::KeyDown).key = key;
    }
    void pressEscape() { pressKey(Key::Escape); }
    void pressPad(PadButton b);
    void releasePad(PadButton b);
    /// The stick's axis moved to `value` (brought into -1..1).
    void movePadAxis(PadAxis axis, float value);
    /// All of the pads' buttons up and the stick at rest (the last pad was unplugged).
    void releaseAllPads();
    void loseFocus() {
        focusLostQueued_ = true;
        note(InputEvent::Kind::FocusLost);
    }
    void turnWheel(float notches) {
        if (!std::isfinite(notches)) return;
        wheelQueued_ += notches;
        note(InputEvent::Kind::Wheel).number = notches;
    }
    /// One move of a pinch; moves fed in one frame add up (their factors multiply).
    void movePinch(Vec2 centreBefore, Vec2 centreNow, float scale) {
        if (!std::isfinite(scale) || scale <= 0) return;
        if (!pinchQueued_.active) pinchQueued_ = {true, 1, centreBefore, centreNow};
        pinchQueued_.scale *= scale;
        pinchQueued_.centreNow = centreNow;
        InputEvent& e = note(InputEvent::Kind::Pinch, centreBefore);
        e.position2 = centreNow;
        e.number = scale;
    }

    void typeText(const std::string& utf8);
    void pressEditKey(EditKey k) {
        editKeysQueued_ |= 1u << static_cast<int>(k);
        note(InputEvent::Kind::EditKey).number = static_cast<int>(k);
    }

    /// Notes an input that does not pass through the flags above (a script's UI click).
    void journal(InputEvent event) { journal_.push_back(std::move(event)); }
    [[nodiscard]] const std::vector<InputEvent>& journal() const { return journal_; }
    void clearJournal() { journal_.clear(); }

    /// Engine side: the events fed since the last frame become this frame's state.
    void beginFrame() {
        position_ = nextPosition_;
        down_ = up_ = false;
        if (pendingRelease_) {
            up_ = true;
            held_ = false;
            pendingRelease_ = false;
        }
        if (pressQueued_ && !held_) down_ = held_ = true;
        if (releaseQueued_) {
            if (down_)
                pendingRelease_ = true; // a press and a release fed together: released next frame
            else if (held_) {
                up_ = true;
                held_ = false;
            }
        }
        keys_ = keysQueued_;
        keysQueued_ = {};
        // As the pointer's button: a press and a release fed together hold it for one frame.
        padHeld_ &= ~padReleaseLater_;
        padDown_ = padPressQueued_;
        padHeld_ |= padDown_;
        padReleaseLater_ = padReleaseQueued_ & padDown_;
        padHeld_ &= ~(padReleaseQueued_ & ~padDown_);
        padPressQueued_ = padReleaseQueued_ = 0;
        axes_ = axesQueued_;
        if (deviceQueued_) device_ = *deviceQueued_;
        deviceQueued_.reset();
        focusLost_ = focusLostQueued_;
        pressQueued_ = releaseQueued_ = focusLostQueued_ = false;
        wheel_ = wheelQueued_;
        wheelQueued_ = 0;
        pinch_ = pinchQueued_;
        pinchQueued_ = {};
        typed_ = std::move(typedQueued_);
        typedQueued_.clear();
        editKeys_ = editKeysQueued_;
        editKeysQueued_ = 0;
    }

private:
    InputEvent& note(InputEvent::Kind kind, Vec2 position = {}) {
        InputEvent& e = journal_.emplace_back();
        e.kind = kind;
        e.position = position;
        return e;
    }

    Vec2 position_{}, nextPosition_{};
    bool down_ = false, up_ = false, held_ = false;
    bool pressQueued_ = false, releaseQueued_ = false, pendingRelease_ = false;
    std::array<bool, kKeyCount> keys_{}, keysQueued_{};
    unsigned padDown_ = 0, padHeld_ = 0, padPressQueued_ = 0, padReleaseQueued_ = 0, padReleaseLater_ = 0;
    std::array<float, kPadAxisCount> axes_{}, axesQueued_{};
    InputDevice device_ = InputDevice::Pointer;
    std::optional<InputDevice> deviceQueued_;
    bool focusLost_ = false, focusLostQueued_ = false;
    float wheel_ = 0, wheelQueued_ = 0;
    Pinch pinch_, pinchQueued_;
    std::string typed_, typedQueued_;
    unsigned editKeys_ = 0, editKeysQueued_ = 0;
    std::vector<InputEvent> journal_;
};

} // namespace gh
