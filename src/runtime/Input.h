#pragma once
// Input state for the current frame: the primary pointer (mouse or first touch) in screen
// pixels with the origin at the bottom-left corner and y up, the mouse wheel, a two-finger
// pinch, a few keys (Escape is also the Android back button), and the window losing focus
// (the app going to the background).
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

/// The keys the game reacts to.
enum class Key : int { Escape, SpeedCycle, Speed1, Speed2, Speed3 };
inline constexpr int kKeyCount = 5;

/// The key's name in scripts and replays ("escape", "speed", "1", "2", "3").
[[nodiscard]] std::string_view keyName(Key key);
[[nodiscard]] std::optional<Key> keyNamed(std::string_view name);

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
    };
    Kind kind = Kind::Move;
    Vec2 position{}, position2{};
    Key key = Key::Escape;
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
    [[nodiscard]] bool keyDown(Key key) const { return keys_[static_cast<size_t>(key)]; }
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
        nextPosition_ = screen;
        note(InputEvent::Kind::Move, screen);
    }
    void pressPointer() {
        pressQueued_ = true;
        note(InputEvent::Kind::Press);
    }
    void releasePointer() {
        releaseQueued_ = true;
        note(InputEvent::Kind::Release);
    }
    void pressKey(Key key) {
        keysQueued_[static_cast<size_t>(key)] = true;
        note(InputEvent::Kind::KeyDown).key = key;
    }
    void pressEscape() { pressKey(Key::Escape); }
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
    bool focusLost_ = false, focusLostQueued_ = false;
    float wheel_ = 0, wheelQueued_ = 0;
    Pinch pinch_, pinchQueued_;
    std::string typed_, typedQueued_;
    unsigned editKeys_ = 0, editKeysQueued_ = 0;
    std::vector<InputEvent> journal_;
};

} // namespace gh
