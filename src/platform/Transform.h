#pragma once
// Placement of a scene object: local position, rotation about the screen axis (degrees) and
// scale; world values are derived through the parent chain.

#include "platform/Math.h"

#include <cstdint>

namespace gh {

class GameObject;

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
    [[nodiscard]] float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        if (bitCast<std::uint32_t>(degrees) == bitCast<std::uint32_t>(localRotation_)) return;
        localRotation_ = degrees;
        changed();
    }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (sameBits(s, localScale_)) return;
        localScale_ = s;
        changed();
    }

    // The world values below are inline (GameObject.h): a root's are its local ones, and the
    // enemies, the shots and the target search ask for them hundreds of times a frame.

    /// World position, through the parent chain.
    [[nodiscard]] inline Vec3 position() const;
    inline void setPosition(Vec3 world);
    /// World rotation in degrees about the axis pointing out of the screen.
    [[nodiscard]] inline float rotation() const;
    inline void setRotation(float worldDegrees);
    /// World scale (product of the local scales up the chain).
    [[nodiscard]] Vec3 lossyScale() const;

    /// Converts a point from this transform's local space to world space, and back.
    [[nodiscard]] Vec3 transformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 world) const;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    void rebind(GameObject& owner) { owner_ = &owner; }

    /// Who watches a transform: each kind has an epoch of its own in the scene, so that the
    /// enemies moving every frame leave the pointer's cache of collider bounds alone.
    enum class Watcher : std::uint8_t { Placement = 1, Colliders = 2 };
    /// From now on every change of this transform, and its object's change of parent, moves
    /// the scene's epoch for that watcher (Scene::placementEpoch(), Scene::colliderEpoch()), so
    /// that caches of world positions know when to look again. Set on the objects a cache
    /// reads and their parents.
    void watch(Watcher by = Watcher::Placement) { watchers_ |= static_cast<std::uint8_t>(by); }
    [[nodiscard]] bool isWatched(Watcher by = Watcher::Placement) const { return (watchers_ & static_cast<std::uint8_t>(by)) != 0; }
    /// Notes a change of this transform (engine side: also a change of parent): the world
    /// values of it and of everything under it are worked out again when next asked for, and
    /// a watched transform tells its scene.
    void changed() {
        version_ = ++lastVersion_;
        if (watchers_) tellScene();
    }

    /// The newest version along the chain of parents: it changes whenever this transform or
    /// any parent changes or the chain itself does, as versions are drawn from one counter.
    /// While it stays the same, so do the world position, rotation and scale.
    [[nodiscard]] std::uint64_t stamp() const;

private:
    // position() and setPosition() of a transform with a parent.
    [[nodiscard]] Vec3 positionUnder(GameObject& parent) const;
    void setPositionUnder(GameObject& parent, Vec3 world);
    void tellScene() const;
    /// Bit for bit: 0 and -0 differ, a NaN equals itself.
    static bool sameBits(Vec3 a, Vec3 b) {
        return bitCast<std::uint32_t>(a.x) == bitCast<std::uint32_t>(b.x) && bitCast<std::uint32_t>(a.y) == bitCast<std::uint32_t>(b.y) &&
               bitCast<std::uint32_t>(a.z) == bitCast<std::uint32_t>(b.z);
    }

    // One counter for every transform of the program, so that versions never repeat.
    inline static std::uint64_t lastVersion_ = 0;

    GameObject* owner_;
    std::uint8_t watchers_ = 0; // Watcher bits
    std::uint64_t version_ = ++lastVersion_;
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
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

} // namespace gh
