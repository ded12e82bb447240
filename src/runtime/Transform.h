#pragma once
// Placement of a scene object: local position, rotation about the screen axis (degrees) and
// scale; world values are derived through the parent chain.

#include "runtime/Math.h"

#include <cstdint>

namespace gh {

class GameObject;

/// The numbers that watched transforms move, one for each kind of watcher (Transform::Watcher),
/// kept by the scene: a cache that read watched world values keeps the number it saw and looks
/// again once it changed. Numbers are never reused while the program runs, not even by another
/// scene.
struct WatchEpochs {
    std::uint64_t placement = fresh(), colliders = fresh(), landmarks = fresh();
    static std::uint64_t fresh() { return ++last_; }

private:
    inline static std::uint64_t last_ = 0;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    // Setting what is already there changes nothing, and no cache is told otherwise: many
    // scripts set a placement every step that stands still (a unit at its post).
    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (sameBits(p, localPosition_)) return;
        localPosition_ = p;
        changed();
    }
    [[nodiscard]] float localRotation() const {
        if (turnPending_) settleTurn();
        return localRotation_;
    }
    void setLocalRotation(float degrees) {
        if (!turnPending_ && bitCast<std::uint32_t>(degrees) == bitCast<std::uint32_t>(localRotation_)) return;
        turnPending_ = false;
        localRotation_ = degrees;
        changedInPlace();
    }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (sameBits(s, localScale_)) return;
        localScale_ = s;
        changedInPlace();
    }

    // The world values below are inline (GameObject.h): a root's are its local ones, and the
    // enemies, the shots and the target search ask for them hundreds of times a frame.

    /// World position, through the parent chain.
    [[nodiscard]] inline Vec3 position() const;
    inline void setPosition(Vec3 world);
    /// World rotation in degrees about the axis pointing out of the screen.
    [[nodiscard]] inline float rotation() const;
    inline void setRotation(float worldDegrees);
    /// Turns to face along (dx, dy) in the world: the world rotation becomes atan2(dy, dx) in
    /// degrees plus `offsetDegrees`, bit for bit what
    /// `setRotation(std::atan2(dy, dx) * kRadToDeg + offsetDegrees)` sets, but the arc tangent
    /// is worked out when something first reads the rotation (the drawing, a dump, a child's
    /// world position): an enemy turns with every step it takes, and most of those turns are
    /// never looked at. Counts as a change at once.
    inline void setRotationToward(float dx, float dy, float offsetDegrees);
    /// World scale (product of the local scales up the chain).
    [[nodiscard]] Vec3 lossyScale() const;

    /// Converts a point from this transform's local space to world space, and back.
    [[nodiscard]] Vec3 transformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 world) const;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }

    /// Who watches a transform: each kind has an epoch of its own in the scene, so that the
    /// enemies moving every frame leave the pointer's cache of collider bounds alone.
    ///   Placement    Scene::placementEpoch(): any change of the transform
    ///   OwnPosition  the same epoch, for a cache that reads this object's own world position
    ///                and nothing under it: a turn or a scale of its own leaves that as it was
    ///                (an enemy turns with every step it takes)
    ///   Colliders    Scene::colliderEpoch(): any change
    ///   Landmark     Scene::landmarkEpoch(): any change, and the object's removal being asked
    ///                for (the points of the enemies' routes, which are kept with each enemy)
    enum class Watcher : std::uint8_t { Placement = 1, Colliders = 2, Landmark = 4, OwnPosition = 8 };
    /// From now on every change of this transform, and its object's change of parent, moves
    /// the scene's epoch for that watcher, so that caches of world positions know when to look
    /// again. Set on the objects a cache reads and their parents.
    void watch(Watcher by = Watcher::Placement) { watchers_ |= static_cast<std::uint8_t>(by); }
    [[nodiscard]] bool isWatched(Watcher by = Watcher::Placement) const { return (watchers_ & static_cast<std::uint8_t>(by)) != 0; }
    /// Notes a change of this transform (engine side: also a change of parent): the world
    /// values of it and of everything under it are worked out again when next asked for, and
    /// a watched transform tells its scene.
    void changed() {
        version_ = ++lastVersion_;
        if (watchers_) tellScene(true);
    }
    /// Engine side: the object's removal was asked for; landmark caches look again.
    void going() const {
        if (isWatched(Watcher::Landmark)) tellScene(true);
    }

    /// The newest version along the chain of parents: it changes whenever this transform or
    /// any parent changes or the chain itself does, as versions are drawn from one counter.
    /// While it stays the same, so do the world position, rotation and scale.
    [[nodiscard]] std::uint64_t stamp() const;

private:
    // position() and setPosition() of a transform with a parent.
    [[nodiscard]] Vec3 positionUnder(GameObject& parent) const;
    void setPositionUnder(GameObject& parent, Vec3 world);
    /// A turn or a scale: the object stays where it is, what hangs under it moves.
    void changedInPlace() {
        version_ = ++lastVersion_;
        if (watchers_ & ~static_cast<std::uint8_t>(Watcher::OwnPosition)) tellScene(false);
    }
    /// Moves the epochs of the scene's watchers (inline, GameObject.h: every step of every
    /// enemy tells one). `moved`: the object's own world position may have changed.
    inline void tellScene(bool moved) const;
    /// Works out the local rotation that setRotationToward() left to be worked out.
    void settleTurn() const;
    /// Bit for bit: 0 and -0 differ, a NaN equals itself.
    static bool sameBits(Vec3 a, Vec3 b) {
        return bitCast<std::uint32_t>(a.x) == bitCast<std::uint32_t>(b.x) && bitCast<std::uint32_t>(a.y) == bitCast<std::uint32_t>(b.y) &&
               bitCast<std::uint32_t>(a.z) == bitCast<std::uint32_t>(b.z);
    }

    // One counter for every transform of the program, so that versions never repeat.
    inline static std::uint64_t lastVersion_ = 0;

    // What every step of a walking enemy reads and writes comes first, in one cache line.
    GameObject* owner_;
    std::uint64_t version_ = ++lastVersion_;
    Vec3 localPosition_{};
    mutable float localRotation_ = 0;
    std::uint8_t watchers_ = 0; // Watcher bits
    // A turn of setRotationToward() not worked out yet: the direction, the offset, and the
    // parent's world rotation at the time (the local rotation is the world one less that).
    mutable bool turnPending_ = false;
    bool turnUnderParent_ = false;
    float turnDx_ = 0, turnDy_ = 0, turnOffset_ = 0, turnParent_ = 0;
    Vec3 localScale_{1, 1, 1};
    // World position and scale as last worked out, valid while the stamp is the same.
    mutable std::uint64_t positionStamp_ = 0;
    mutable std::uint64_t scaleStamp_ = 0;
    mutable Vec3 worldPosition_{};
    mutable Vec3 worldScale_{};
    // The last world position set under a parent and the local position it gave, valid while
    // the parent and its stamp are the ones kept: the same point under the same parents gives
    // the same.
    const GameObject* setParent_ = nullptr;
    std::uint64_t setUnder_ = 0;
    Vec3 setWorld_{}, setLocal_{};
};

} // namespace gh
