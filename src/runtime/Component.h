#pragma once
// Base of every behaviour attached to a scene object. The engine calls awake() once when the
// object is first active, start() once before the first update()/fixedUpdate(), update()
// every frame, fixedUpdate() every fixed step, onDestroy() when the object is removed, and the
// pointer callbacks. Inactive objects receive none of these.

#include "runtime/Routine.h"

#include <functional>
#include <string>
#include <typeinfo>

namespace gh {

class Engine;
class GameObject;
class Input;
class Log;
class Prefs;
class Resources;
class Scene;
class Time;
class Transform;
struct TypeInfo;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] inline Transform& transform() const; // inline in GameObject.h, as is isActiveAndEnabled()
    /// The scene this component lives in; templates have none.
    [[nodiscard]] Scene* sceneOrNull() const;
    [[nodiscard]] Scene& scene() const;
    [[nodiscard]] Engine& engine() const;
    [[nodiscard]] Time& time() const;
    [[nodiscard]] Input& input() const;
    [[nodiscard]] Prefs& prefs() const;
    [[nodiscard]] Log& log() const;
    [[nodiscard]] Resources& resources() const;

    /// The "[scene / object path]" bracket that opens this component's log lines:
    /// `log().error("LEVEL: " + logBracket() + " no cell template")`.
    [[nodiscard]] std::string logBracket() const;

    /// Registered type of this component (name, fields, methods).
    [[nodiscard]] const TypeInfo& typeInfo() const;

    bool enabled = true;
    [[nodiscard]] inline bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    void startRoutine(Routine routine);
    /// Ends every routine of this component without resuming it.
    void stopAllRoutines();
    /// Calls `fn` after `first` seconds of game time, then every `every` seconds.
    void invokeRepeating(std::function<void()> fn, float first, float every);
    void cancelInvokes();

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onDestroy() {}

    // Pointer callbacks. World objects get enter/exit/down/up through a BoxCollider; UI
    // elements get enter/exit/down/up/click.
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerClick() {}
    /// True for components that take UI clicks (buttons, shop items): a click on a child goes
    /// to the nearest such object up the hierarchy.
    [[nodiscard]] virtual bool handlesClick() const { return false; }
    /// For a component that takes clicks: whether it takes them now (a disabled button does
    /// not, and the keyboard's and pad's focus passes it by).
    [[nodiscard]] virtual bool isInteractable() const { return true; }
    /// An arrow key or the pad's stick pushed while this control has the focus (dx, dy each
    /// -1, 0 or 1, y up). True when the control took it (a slider moves); false lets the focus
    /// move on.
    virtual bool onNavigate(int /*dx*/, int /*dy*/) { return false; }
    /// Enter, Space or the pad's A on the control with the focus: as a click, where a control
    /// does not say otherwise (a drop-down opens or closes its list; a slider does nothing).
    virtual void onSubmit() { onPointerClick(); }

    // The engine's bookkeeping, read-only here (the scene sets it).
    [[nodiscard]] bool isAwake() const { return awoken_; }
    [[nodiscard]] bool isStarted() const { return started_; }
    /// Set at the end of the frame in which its object leaves the scene, just before it goes.
    [[nodiscard]] bool isRemoved() const { return removed_; }
    /// Whether the engine calls update() and fixedUpdate(): only where the type has its own.
    [[nodiscard]] bool hasUpdate() const { return hasUpdate_; }
    [[nodiscard]] bool hasFixedUpdate() const { return hasFixedUpdate_; }
    /// A component whose update() has nothing to do until something happens to it (an enemy
    /// without a hit to show) leaves the per-frame walk until it resumes. Resumed during the
    /// walk, from another component's update(), it is called in the same walk when its turn
    /// has not yet come, just as if it had stayed in.
    void pauseUpdate() { updatePaused_ = true; }
    void resumeUpdate() { updatePaused_ = false; }
    [[nodiscard]] bool isUpdatePaused() const { return updatePaused_; }
    /// Set once a routine or a repeating call of this component was ever started: ending the
    /// routines of a component that never had any looks nothing up.
    [[nodiscard]] bool hasScheduled() const { return scheduled_; }
    /// A small number for the component's dynamic type, the same for every component of that
    /// type (numbered in the order types are first seen); see componentAs().
    [[nodiscard]] int typeSlot() const {
        if (typeSlot_ < 0) typeSlot_ = slotOfType(typeid(*this));
        return typeSlot_;
    }

protected:
    /// Clones copy the settings of a component, never its engine state.
    // A copy is of the same type: it keeps the type's slot.
    Component(const Component& o) : enabled(o.enabled), typeSlot_(o.typeSlot_) {}

private:
    // [SECTION] the engine's bookkeeping, the scene's and the owner's alone (see TreeAccess.h)
    friend class GameObject;
    friend class Scene;
    friend struct TreeAccess;
    void markAwake() { awoken_ = true; }
    void markStarted() { started_ = true; }
    void attach(GameObject& owner) { owner_ = &owner; }
    void markRemoved() { removed_ = true; }
    void setPhases(bool update, bool fixedUpdate) {
        hasUpdate_ = update;
        hasFixedUpdate_ = fixedUpdate;
    }
    void markScheduled() { scheduled_ = true; }

    static int slotOfType(const std::type_info& type);

    GameObject* owner_ = nullptr;
    mutable int typeSlot_ = -1;
    bool awoken_ = false;
    bool started_ = false;
    bool removed_ = false;
    bool hasUpdate_ = true;
    bool hasFixedUpdate_ = true;
    bool updatePaused_ = false;
    bool scheduled_ = false;
};

} // namespace gh
