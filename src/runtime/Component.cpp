/*
 * Leads a component to its scene and the engine's services, and passes its routines and repeating
 * calls to the scene's scheduler. The service accessors go through scene(), so they need a
 * component attached to an object in a scene; sceneOrNull() can be asked beforehand.
 */
#include "runtime/Component.h"

#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"

#include <cassert>
#include <typeindex>
#include <unordered_map>

namespace gh {

Scene* Component::sceneOrNull() const { return owner_ ? owner_->scene() : nullptr; }
Scene& Component::scene() const {
    assert(sceneOrNull() && "component outside a scene");
    return *owner_->scene();
}
std::string Component::logBracket() const { return gameObject().logBracket(); }
Engine& Component::engine() const { return scene().engine(); }
Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Prefs& Component::prefs() const { return engine().prefs(); }
Log& Component::log() const { return engine().log(); }
Resources& Component::resources() const { return engine().resources(); }

int Component::slotOfType(const std::type_info& type) {
    // The engine and the game run on one thread; nothing else looks components up.
    static std::unordered_map<std::type_index, int> slots;
    // The size is read before the insertion, so the first type gets 0 and the second 1; a known
    // type keeps its number.
    return slots.try_emplace(type, static_cast<int>(slots.size())).first->second;
}

void Component::startRoutine(Routine routine) {
    // The routine is dropped, not held until the component is enabled.
    if (!isActiveAndEnabled() || owner_->isDestroying() || !sceneOrNull()) return; // as for an inactive object: nothing runs
    scene().scheduler().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    // Cancelling works for a disabled component too, and does nothing outside a scene.
    if (Scene* s = sceneOrNull()) s->scheduler().cancel(*this);
}

void Component::invokeRepeating(std::function<void()> fn, float first, float every) {
    if (!isActiveAndEnabled() || owner_->isDestroying() || !sceneOrNull()) return;
    scene().scheduler().invokeRepeating(*this, std::move(fn), first, every);
}

void Component::cancelInvokes() {
    if (Scene* s = sceneOrNull()) s->scheduler().cancelInvokes(*this);
}

} // namespace gh
