#pragma once
// The tree's bookkeeping as the rest of the runtime reaches it. GameObject, Component and Scene
// keep it private and the scene is their friend; the runtime's own code outside the Scene class
// (the scene's helpers, the scheduler) comes through here. No public header includes this one,
// and nothing outside src/runtime/ may (tools/check_layers.py).

#include "runtime/GameObject.h"

namespace gh {

struct TreeAccess {
    /// The object's pre-order index in its scene, as of the scene's last ordering.
    [[nodiscard]] static int order(const GameObject& o) { return o.order_; }
    /// Which of update() and fixedUpdate() the scene calls on the component.
    static void setPhases(Component& c, bool update, bool fixedUpdate) { c.setPhases(update, fixedUpdate); }
    /// Notes that the component once started a routine or a repeating call.
    static void markScheduled(Component& c) { c.markScheduled(); }
};

} // namespace gh
