#pragma once
// Input state for the current frame: the primary pointer (mouse or first touch) in screen
// pixels with the origin at the bottom-left corner and y up, the mouse wheel, a two-finger
// pinch, and the Escape key (Android back). Backends and tests feed events; the engine turns
// them into per-frame flags.

#include "platform/Math.h"

#include <cmath>

namespace gh {

class Input {
public:
    [[nodiscard]] Vec2 pointerPosition() const { return position_; }
    /// The primary button went down this frame.
    [[nodiscard]] bool pointerDown() const { return down_; }
    [[nodiscard]] bool pointerUp() const { return up_; }
    [[nodiscard]] bool pointerHeld() const { return held_; }
    [[nodiscard]] bool escapeDown() const { return escape_; }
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

    // Fed by backends and tests; takes effect at the next frame.
    void movePointer(Vec2 screen) { nextPosition_ = screen; }
    void pressPointer() { pressQueued_ = true; }
    void releasePointer() { releaseQueued_ = true; }
    void pressEscape() { escapeQueued_ = true; }
    void turnWheel(float notches) {
        if (std::isfinite(notches)) wheelQueued_ += notches;
    }
    /// One move of a pinch; moves fed in one frame add up (their factors multiply).
    void movePinch(Vec2 centreBefore, Vec2 centreNow, float scale) {
        if (!std::isfinite(scale) || scale <= 0) return;
        if (!pinchQueued_.active) pinchQueued_ = {true, 1, centreBefore, centreNow};
        pinchQueued_.scale *= scale;
        pinchQueued_.centreNow = centreNow;
    }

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
        escape_ = escapeQueued_;
        pressQueued_ = releaseQueued_ = escapeQueued_ = false;
        wheel_ = wheelQueued_;
        wheelQueued_ = 0;
        pinch_ = pinchQueued_;
        pinchQueued_ = {};
    }

private:
    Vec2 position_{}, nextPosition_{};
    bool down_ = false, up_ = false, held_ = false, escape_ = false;
    bool pressQueued_ = false, releaseQueued_ = false, escapeQueued_ = false, pendingRelease_ = false;
    float wheel_ = 0, wheelQueued_ = 0;
    Pinch pinch_, pinchQueued_;
};

} // namespace gh
