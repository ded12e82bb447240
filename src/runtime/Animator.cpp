/*
 * Setting a trigger picks a clip by name and restarts the clock; each update then advances the
 * clock by scaled game time, turns it into a frame number and lets apply put that sprite on the
 * object. A clip that does not loop stops itself on its last frame.
 */
#include "runtime/Animator.h"

#include "runtime/Engine.h"
#include "runtime/Image.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TypeRegistry.h"

#include <cmath>

namespace gh {

void Animator::setTrigger(const std::string& trigger) {
    if (!animations || !animations->find(trigger)) return;
    current_ = trigger;
    clock_ = 0;
    frame_ = 0;
    playing_ = true;
    // Shows the first frame now instead of at the next update.
    apply();
}

// The sprite shown last stays on the object.
void Animator::removeController() {
    animations.reset();
    current_.clear();
    playing_ = false;
}

void Animator::update() {
    if (!playing_ || !animations) return;
    const AnimationClip* clip = animations->find(current_);
    // Also guarantees n > 0 for the fmod below.
    if (!clip || clip->frames.empty() || clip->fps <= 0) return;
    clock_ += time().deltaTime() * speed;
    // The frame count stays a double until it is known to be small: a long clock, a high
    // rate or a wild speed setting would overflow an int (undefined behaviour).
    const int n = static_cast<int>(clip->frames.size());
    const double frames = clock_ * clip->fps;
    if (!std::isfinite(frames)) {
        // A non-finite clock would never recover by adding to it, so it starts over.
        clock_ = 0;
        return;
    }
    if (clip->loop) {
        // At 10 fps with 4 frames, 0.55 s gives 5.5, floored to 5, so frame 1. A negative clock
        // holds frame 0.
        double f = std::fmod(std::floor(frames), static_cast<double>(n));
        frame_ = f < 0 ? 0 : static_cast<int>(f);
    } else if (frames >= n) {
        frame_ = n - 1;
        // Cleared before the object is hidden, so showing it again does not resume the clip.
        playing_ = false;
        apply();
        if (hideWhenDone) gameObject().setActive(false);
        return;
    } else {
        frame_ = frames < 0 ? 0 : static_cast<int>(frames);
    }
    apply();
}

void Animator::apply() {
    const AnimationClip* clip = animations ? animations->find(current_) : nullptr;
    if (!clip || clip->frames.empty()) return;
    // The modulo keeps the index valid if `animations` was swapped for a set with a shorter clip.
    const SpriteRef& s = clip->frames[static_cast<size_t>(frame_) % clip->frames.size()];
    if (auto* sr = gameObject().getComponent<SpriteRenderer>())
        sr->sprite = s;
    else if (auto* img = gameObject().getComponent<Image>())
        img->sprite = s;
}

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("animations", &Animator::animations)
        .field("speed", &Animator::speed)
        .field("hideWhenDone", &Animator::hideWhenDone)
        .property<std::string>(
            "state", [](const Animator& a) { return a.current_; }, nullptr)
        .method("SetTrigger", &Animator::setTrigger)
        .method("RemoveController", &Animator::removeController);
}

} // namespace gh
