#include "runtime/Navigation.h"

#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Pointer.h"
#include "runtime/Shortcut.h"
#include "runtime/Ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gh {

namespace {

constexpr auto send = &PointerSystem::send;

/// True when the object takes clicks now: some component takes them, and none says it is off.
bool isControl(const GameObject& o) {
    bool takes = false;
    for (auto& c : o.components()) {
        if (!c->handlesClick() || !c->isAwake() || !c->isActiveAndEnabled()) continue;
        if (!c->isInteractable()) return false;
        takes = true;
    }
    return takes;
}

/// The child of its canvas that holds the object (the object itself at the top).
GameObject* layerOf(GameObject* o) {
    while (o->parent() && !o->parent()->uiParts().canvas)
        o = o->parent();
    return o;
}

// The directions of the keys and of the pad's d-pad.
struct Direction {
    Key key;
    int dx, dy;
};
constexpr Direction kKeyDirections[] = {{Key::Up, 0, 1}, {Key::Down, 0, -1}, {Key::Left, -1, 0}, {Key::Right, 1, 0},
                                        {Key::W, 0, 1},  {Key::S, 0, -1},    {Key::A, -1, 0},    {Key::D, 1, 0}};
struct PadDirection {
    PadButton button;
    int dx, dy;
};
constexpr PadDirection kPadDirections[] = {
    {PadButton::Up, 0, 1}, {PadButton::Down, 0, -1}, {PadButton::Left, -1, 0}, {PadButton::Right, 1, 0}};

bool anyInput(const Input& in) {
    for (int k = 0; k < kKeyCount; ++k)
        if (in.keyDown(static_cast<Key>(k))) return true;
    for (int b = 0; b < kPadButtonCount; ++b)
        if (in.padDown(static_cast<PadButton>(b)) || in.padHeld(static_cast<PadButton>(b))) return true;
    return std::fabs(in.padAxis(PadAxis::LeftX)) >= kStickPush || std::fabs(in.padAxis(PadAxis::LeftY)) >= kStickPush;
}

} // namespace

void NavigationSystem::reset() {
    reachable_.clear();
    controls_.clear();
    panel_ = nullptr;
    lastPanel_.reset();
    hadPanel_ = false;
    beforePanel_.reset();
    beforePanelOnField_ = false;
    focus_.reset();
    hasLastFocusRect_ = false;
    atFirst_ = false;
    onField_ = true;
    preferred_.reset();
    field_ = nullptr;
    fieldOwner_.reset();
    hovered_.reset();
    heldX_ = heldY_ = stickX_ = stickY_ = 0;
    labels_.clear();
}

void NavigationSystem::setField(FieldNavigator* field, const Ref<GameObject>& owner) {
    field_ = field;
    fieldOwner_ = field ? owner : Ref<GameObject>{};
}

// =============================================================================================
// [SECTION] the frame
// =============================================================================================

void NavigationSystem::update(Engine& engine, Scene& scene, bool firstOfStep) {
    Input& in = engine.input();
    const bool wasShown = shown_;
    shown_ = in.device() != InputDevice::Pointer;

    // A held d-pad or stick: its direction at once, then again after a wait while it is held.
    int dx = 0, dy = 0;
    if (firstOfStep) {
        int hx = 0, hy = 0;
        bool pressed = false; // a new press: quick taps each move, though no frame let the button go
        for (const PadDirection& d : kPadDirections) {
            if (in.padHeld(d.button)) hx = d.dx, hy = d.dy;
            if (in.padDown(d.button)) hx = d.dx, hy = d.dy, pressed = true;
        }
        // The stick's way, and a push that this frame brought past the threshold: a new press.
        const float sx = in.padAxis(PadAxis::LeftX), sy = in.padAxis(PadAxis::LeftY);
        int px = 0, py = 0;
        if (std::max(std::fabs(sx), std::fabs(sy)) >= kStickPush) {
            if (std::fabs(sx) >= std::fabs(sy))
                px = sx > 0 ? 1 : -1;
            else
                py = sy > 0 ? 1 : -1;
        }
        if ((px != 0 || py != 0) && (px != stickX_ || py != stickY_)) pressed = true;
        stickX_ = px, stickY_ = py;
        if (hx == 0 && hy == 0) hx = px, hy = py;
        if (hx != heldX_ || hy != heldY_ || pressed) {
            heldX_ = hx, heldY_ = hy;
            dx = hx, dy = hy;
            repeatIn_ = kFirstRepeat;
        } else if (hx != 0 || hy != 0) {
            repeatIn_ -= engine.time().unscaledDeltaTime();
            if (repeatIn_ <= 0) {
                dx = hx, dy = hy;
                repeatIn_ = std::max(repeatIn_ + kRepeat, 0.f);
            }
        }
        for (const PadDirection& d : kPadDirections)
            in.consume(d.button);
    }

    if (!shown_ && !anyInput(in)) {
        hover(nullptr);
        labels_.clear();
        return;
    }
    collectControls(engine, scene);
    keepFocus();

    // A bound key or button presses its control; the frame's other keys wait for the next.
    if (!pressShortcuts(in)) {
        for (const Direction& d : kKeyDirections)
            if (in.keyDown(d.key)) {
                dx = d.dx, dy = d.dy;
                in.consume(d.key);
            }
        const bool tabbed = in.keyDown(Key::Tab) || in.keyDown(Key::BackTab);
        const int tabStep = in.keyDown(Key::BackTab) ? -1 : 1;
        const bool entered = in.keyDown(Key::Enter) || in.padDown(PadButton::A);
        in.consume(Key::Tab);
        in.consume(Key::BackTab);
        in.consume(Key::Enter);
        in.consume(PadButton::A);
        // After the pointer, the first of these only shows where the focus is.
        if (wasShown) {
            if (dx != 0 || dy != 0)
                move(dx, dy);
            else if (tabbed)
                tab(tabStep);
            else if (entered)
                submit();
        }
    }
    if (shown_ && isOnField()) field()->showHighlight();
    hover(shown_ && !isOnField() ? focus_.get() : nullptr);
    makeLabels(in.device());
}

void NavigationSystem::collectControls(Engine& engine, Scene& scene) {
    reachable_.clear();
    controls_.clear();
    const Vec2 screen = engine.screenSize();
    for (const Ui::Element& e : Ui::drawList(scene)) {
        GameObject* o = e.object;
        if (!o->activeInHierarchy() || o->isDestroying() || !isControl(*o)) continue;
        RectTransform* rt = o->uiParts().rect;
        if (!rt || !rt->laidOut || rt->screenRect.w <= 0 || rt->screenRect.h <= 0) continue;
        // Only what a click at its middle would reach: a control under a panel's backdrop, or
        // off the screen, is not one the player can press.
        const Vec2 c = rt->screenRect.center();
        if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) continue;
        if (PointerSystem::clickTarget(Ui::hitTest(scene, c)) != o) continue;
        reachable_.push_back({o, layerOf(o), o->getComponent<Shortcut>(), rt->screenRect});
    }
    // The panel on top: the one that holds the topmost control closing its panel.
    panel_ = nullptr;
    for (auto it = reachable_.rbegin(); it != reachable_.rend(); ++it)
        if (it->shortcut && it->shortcut->closesPanel() && it->layer != it->object) {
            panel_ = it->layer;
            break;
        }
    for (const Control& c : reachable_)
        if (!panel_ || c.layer == panel_) controls_.push_back(c);
}

void NavigationSystem::keepFocus() {
    if (!field()) onField_ = false; // a screen without a field (a menu), or its field went
    const bool panelCame = panel_ && (!hadPanel_ || lastPanel_.get() != panel_);
    const bool panelWent = hadPanel_ && !panel_;
    if (panelCame && !hadPanel_) {
        beforePanelOnField_ = isOnField();
        beforePanel_ = focus_;
    }
    hadPanel_ = panel_ != nullptr;
    lastPanel_ = panel_ ? panel_->ref() : Ref<GameObject>{};
    if (panelCame) {
        // A panel that comes up takes the focus, at its first control.
        onField_ = false;
        setFocus(defaultFocus(false));
        atFirst_ = true;
        return;
    }
    if (panelWent) {
        // Back to where the focus was before the panel came.
        onField_ = beforePanelOnField_ && field();
        focus_ = beforePanel_;
        atFirst_ = false;
        if (onField_) return;
    }
    if (isOnField()) return;
    // Put at the first control by itself, the focus stays with the first control until the
    // player moves it: a panel's controls may come after the panel (a shop's items, a frame on).
    if (atFirst_) {
        setFocus(defaultFocus(false));
        return;
    }
    if (const Control* c = find(focus_.get())) {
        lastFocusRect_ = c->rect;
        hasLastFocusRect_ = true;
        return;
    }
    // The control with the focus went (a list rebuilt its rows, a page turned): the focus goes
    // to the field, else to the control nearest where it was.
    if (field() && !panel_) {
        onField_ = true;
        focus_.reset();
        return;
    }
    setFocus(defaultFocus(true));
    atFirst_ = !hasLastFocusRect_;
}

const NavigationSystem::Control* NavigationSystem::find(const GameObject* object) const {
    if (!object) return nullptr;
    for (const Control& c : controls_)
        if (c.object == object) return &c;
    return nullptr;
}

const NavigationSystem::Control* NavigationSystem::defaultFocus(bool nearLast) const {
    if (controls_.empty()) return nullptr;
    if (const Control* c = find(preferred_.get())) return c;
    for (const Control& c : controls_)
        if (c.shortcut && c.shortcut->focusFirst) return &c;
    if (nearLast && hasLastFocusRect_) {
        const Vec2 at = lastFocusRect_.center();
        const Control* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const Control& c : controls_) {
            const Vec2 p = c.rect.center();
            const float d = std::hypot(p.x - at.x, p.y - at.y);
            if (d < bestDistance) best = &c, bestDistance = d;
        }
        return best;
    }
    return &controls_.front();
}

const NavigationSystem::Control* NavigationSystem::nearestToward(const Rect& from, int dx, int dy) const {
    // Distance along the way counts once, sideways twice: of two controls the one more nearly
    // straight ahead wins. A control must lie ahead of the one left, its middle beyond its edge.
    const Vec2 a = from.center();
    const Control* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Control& c : controls_) {
        const Vec2 b = c.rect.center();
        float ahead = 0, aside = 0;
        if (dx != 0) {
            ahead = dx > 0 ? b.x - (from.x + from.w) : from.x - b.x;
            const float overlap = std::min(from.y + from.h, c.rect.y + c.rect.h) - std::max(from.y, c.rect.y);
            aside = overlap > 0 ? 0 : std::fabs(b.y - a.y);
        } else {
            ahead = dy > 0 ? b.y - (from.y + from.h) : from.y - b.y;
            const float overlap = std::min(from.x + from.w, c.rect.x + c.rect.w) - std::max(from.x, c.rect.x);
            aside = overlap > 0 ? 0 : std::fabs(b.x - a.x);
        }
        if (ahead <= 0) continue;
        const float score = ahead + 2 * aside;
        if (score < bestScore) best = &c, bestScore = score;
    }
    return best;
}

// =============================================================================================
// [SECTION] keys
// =============================================================================================

bool NavigationSystem::pressShortcuts(Input& in) {
    // The topmost control bound to the key presses, in the panel on top or beside it (the
    // battle's next wave while a shop is open); one press a frame, as the controls may change
    // under it (a panel closes).
    for (auto it = reachable_.rbegin(); it != reachable_.rend(); ++it) {
        const Shortcut* s = it->shortcut;
        if (!s) continue;
        std::optional<Key> key = s->boundKey();
        std::optional<PadButton> pad = s->boundPad();
        const bool byKey = key && in.keyDown(*key), byPad = pad && in.padDown(*pad);
        if (!byKey && !byPad) continue;
        if (byKey) in.consume(*key);
        if (byPad) in.consume(*pad);
        send(it->object, &Component::onSubmit);
        return true;
    }
    return false;
}

void NavigationSystem::move(int dx, int dy) {
    atFirst_ = false;
    FieldNavigator* f = field();
    if (isOnField()) {
        if (f->moveHighlight(dx, dy)) return;
        // Past the field's edge: the control beside it that way.
        Rect cell;
        if (!panel_ && f->highlightRect(cell))
            if (const Control* c = nearestToward(cell, dx, dy)) {
                onField_ = false;
                setFocus(c);
            }
        return;
    }
    const Control* at = find(focus_.get());
    if (!at) {
        setFocus(defaultFocus(true));
        return;
    }
    // A control that takes the arrows itself (a slider, an open list) keeps the focus.
    bool taken = false;
    for (size_t i = 0; i < at->object->components().size() && !taken; ++i) {
        Component* c = at->object->components()[i].get();
        if (c->isAwake() && c->isActiveAndEnabled()) taken = c->onNavigate(dx, dy);
    }
    if (taken) return;
    if (const Control* next = nearestToward(at->rect, dx, dy))
        setFocus(next);
    else if (f && !panel_)
        onField_ = true; // nothing further that way: back to the field
}

void NavigationSystem::tab(int step) {
    atFirst_ = false;
    // The round: the field (where there is one and no panel is up), then the controls.
    const bool withField = field() && !panel_;
    const int stops = static_cast<int>(controls_.size()) + (withField ? 1 : 0);
    if (stops == 0) return;
    int at = 0;
    if (isOnField())
        at = 0;
    else if (const Control* c = find(focus_.get()))
        at = static_cast<int>(c - controls_.data()) + (withField ? 1 : 0);
    else
        at = step > 0 ? stops - 1 : 0;
    const int next = ((at + step) % stops + stops) % stops;
    if (withField && next == 0) {
        onField_ = true;
        return;
    }
    onField_ = false;
    setFocus(&controls_[static_cast<size_t>(next - (withField ? 1 : 0))]);
}

void NavigationSystem::submit() {
    if (isOnField()) {
        field()->pressHighlight();
        return;
    }
    if (const Control* c = find(focus_.get())) send(c->object, &Component::onSubmit);
}

void NavigationSystem::setFocus(const Control* control) {
    focus_ = control ? control->object->ref() : Ref<GameObject>{};
    if (control) {
        lastFocusRect_ = control->rect;
        hasLastFocusRect_ = true;
    }
}

void NavigationSystem::preferFocus(GameObject& control) { preferred_ = control.ref(); }

void NavigationSystem::focus(GameObject* control) {
    atFirst_ = false;
    if (!control) {
        onField_ = field() != nullptr;
        focus_.reset();
        return;
    }
    onField_ = false;
    focus_ = control->ref();
}

// =============================================================================================
// [SECTION] what is shown
// =============================================================================================

void NavigationSystem::hover(GameObject* control) {
    // The control with the focus is told the pointer came, as hovering it would (a shop item
    // shows its tower's reach).
    if (hovered_.get() == control) return;
    GameObject* old = hovered_.get();
    hovered_ = control ? control->ref() : Ref<GameObject>{};
    send(old, &Component::onPointerExit);
    send(control, &Component::onPointerEnter);
}

void NavigationSystem::makeLabels(InputDevice device) {
    labels_.clear();
    if (!shown_) return;
    for (const Control& c : reachable_)
        if (c.shortcut)
            if (std::string text = c.shortcut->labelFor(device); !text.empty()) labels_.push_back({c.object->ref(), std::move(text)});
}

NavigationSystem::Frame NavigationSystem::frame() const {
    Frame f;
    if (!shown_) return f;
    if (isOnField()) {
        f.shown = field()->highlightRect(f.rect);
        f.usable = field()->isHighlightUsable();
        return f;
    }
    GameObject* o = focus_.get();
    if (!o || !o->activeInHierarchy() || o->isDestroying()) return f;
    RectTransform* rt = o->uiParts().rect;
    if (!rt || !rt->laidOut) return f;
    f.shown = true;
    f.rect = rt->screenRect;
    return f;
}

} // namespace gh
