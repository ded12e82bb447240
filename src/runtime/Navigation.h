#pragma once
// The keyboard's and the game controllers' way through the game: a focus over the controls of
// the panel on top, and a highlight over a field of cells that a scene may offer (the battle
// grid), moved by the arrow keys, W A S D, the d-pad and the left stick.
//
// The controls that take the focus are found anew from the UI as it is laid out, never from a
// list per screen: every object whose components take clicks (a button, a shop item, a
// drop-down, a slider), that is interactable, and that would take a click at its middle
// (nothing drawn over it, on the screen). Where one of them is bound to the pad's B (it closes
// its panel, Shortcut.h), the child of the canvas that holds it is the panel on top, and only
// its controls take the focus and Tab; shortcuts and their labels reach every control that a
// click would (the topmost first: a shop's digits before the speed's).
//
// The arrows move the focus to the nearest control that way, or the highlight one cell; where
// no control lies further that way the focus goes over between the field and the controls
// beside it. Tab and Shift+Tab go through the controls in drawing order, the field being one
// stop of the round. Enter and Space (the pad's A) press the control with the focus or the
// highlighted cell. A key or pad button that a Shortcut binds presses its control wherever the
// focus is. The frames and labels show while the keyboard or a pad is the input in
// use; after the pointer was used, the first arrow, Tab or Enter only shows them again.
//
// Keys and buttons that this takes are consumed (Input::consume): game code that reads keys
// itself (Escape, the speed keys) sees only the rest.

#include "runtime/Input.h"
#include "runtime/RectTransform.h"
#include "runtime/Ref.h"

#include <string>
#include <vector>

namespace gh {

class Engine;
class GameObject;
class Scene;
class Shortcut;

/// A field of cells that a scene offers to the arrows (the battle grid, the editor's board).
class FieldNavigator {
public:
    virtual ~FieldNavigator() = default;
    /// Moves the highlight one cell (dx, dy: -1, 0 or 1, y up); false at the field's edge.
    virtual bool moveHighlight(int dx, int dy) = 0;
    /// Enter on the highlighted cell.
    virtual void pressHighlight() = 0;
    /// The highlight is shown (the field has the focus, the keyboard or a pad is in use): it
    /// goes where it starts if it is nowhere yet.
    virtual void showHighlight() {}
    /// The highlighted cell on the screen, in pixels from the bottom-left corner; false for none.
    [[nodiscard]] virtual bool highlightRect(Rect& screen) const = 0;
    /// False where a press on the highlighted cell does nothing (a road): its frame is drawn dim.
    [[nodiscard]] virtual bool isHighlightUsable() const { return true; }
};

class NavigationSystem {
public:
    /// Seconds a held d-pad or stick waits before it repeats, and between repeats.
    static constexpr float kFirstRepeat = 0.4f, kRepeat = 0.12f;

    /// One simulation frame, after the pointer's events; `firstOfStep` for the first of a drawn
    /// frame (a held direction repeats on drawn frames, whatever the game's speed).
    void update(Engine& engine, Scene& scene, bool firstOfStep);
    /// Forgets the focus and the field (a new scene).
    void reset();

    /// The scene's field; the owner's object going away takes it away. Null leaves none.
    void setField(FieldNavigator* field, const Ref<GameObject>& owner);
    [[nodiscard]] FieldNavigator* field() const { return fieldOwner_ ? field_ : nullptr; }

    /// True while the frames and labels show: the keyboard or a pad was the input used last.
    [[nodiscard]] bool isShown() const { return shown_; }
    /// The control with the focus, or null (none, or the field has it).
    [[nodiscard]] GameObject* focused() const { return onField_ ? nullptr : focus_.get(); }
    /// True while the field's highlight has the focus.
    [[nodiscard]] bool isOnField() const { return onField_ && field(); }
    /// Gives the focus to a control (null: to the field, where there is one).
    void focus(GameObject* control);
    /// The control that takes the focus first when its screen or panel comes up, while it can
    /// (the newest open level of the level select).
    void preferFocus(GameObject& control);
    /// True while a held d-pad or stick repeats: frames must go on being run.
    [[nodiscard]] bool isRepeating() const { return heldX_ != 0 || heldY_ != 0; }

    /// What is drawn: the frame around the focus (a control or the highlighted cell) and the
    /// key labels, in screen pixels from the bottom-left corner. Read after the layout.
    struct Frame {
        bool shown = false;
        Rect rect;
        bool usable = true; // false: a cell that a press does nothing on
    };
    [[nodiscard]] Frame frame() const;
    struct Label {
        Ref<GameObject> control;
        std::string text;
    };
    [[nodiscard]] const std::vector<Label>& labels() const { return labels_; }

private:
    struct Control {
        GameObject* object = nullptr;
        GameObject* layer = nullptr; // the child of its canvas that holds it
        Shortcut* shortcut = nullptr;
        Rect rect;
    };
    void collectControls(Engine& engine, Scene& scene);
    void keepFocus();
    [[nodiscard]] const Control* find(const GameObject* object) const;
    /// Where the focus goes by itself: the preferred control, one marked to be first, the one
    /// nearest where the focus was (`nearLast`), else the first.
    [[nodiscard]] const Control* defaultFocus(bool nearLast) const;
    [[nodiscard]] const Control* nearestToward(const Rect& from, int dx, int dy) const;
    bool pressShortcuts(Input& in);
    void move(int dx, int dy);
    void tab(int step);
    void submit();
    void setFocus(const Control* control);
    void hover(GameObject* control);
    void makeLabels(InputDevice device);

    std::vector<Control> reachable_; // this frame's, in drawing order: what the shortcuts reach
    std::vector<Control> controls_;  // ... of them, those of the panel on top: what the focus reaches
    GameObject* panel_ = nullptr;    // the panel on top this frame (null: the whole screen)
    Ref<GameObject> lastPanel_;
    bool hadPanel_ = false;
    Ref<GameObject> beforePanel_; // the focus before the panel came up
    bool beforePanelOnField_ = false;
    Ref<GameObject> focus_;
    Rect lastFocusRect_;
    bool hasLastFocusRect_ = false;
    bool onField_ = true;
    bool atFirst_ = false; // the focus is at the first control by itself, not moved there
    Ref<GameObject> preferred_;
    FieldNavigator* field_ = nullptr;
    Ref<GameObject> fieldOwner_;
    bool shown_ = false;
    Ref<GameObject> hovered_;     // the control that was told the pointer entered (the focus shown)
    int heldX_ = 0, heldY_ = 0;   // the direction held (d-pad or stick)
    int stickX_ = 0, stickY_ = 0; // ... of it, the stick's
    float repeatIn_ = 0;
    std::vector<Label> labels_;
};

} // namespace gh
