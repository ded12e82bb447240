#pragma once
// Placement of a scene object: local position, rotation about the screen axis (degrees) and
// scale; world values are derived through the parent chain.

#include "platform/Math.h"

namespace gh {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        changed();
    }
    [[nodiscard]] float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        localRotation_ = degrees;
        changed();
    }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        changed();
    }

    /// World position, through the parent chain.
    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 world);
    /// World rotation in degrees about the axis pointing out of the screen.
    [[nodiscard]] float rotation() const;
    void setRotation(float worldDegrees);
    /// World scale (product of the local scales up the chain).
    [[nodiscard]] Vec3 lossyScale() const;

    /// Converts a point from this transform's local space to world space, and back.
    [[nodiscard]] Vec3 transformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 world) const;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    void rebind(GameObject& owner) { owner_ = &owner; }

    /// From now on every change of this transform, and its object's change of parent, moves
    /// the scene's placement epoch (Scene::placementEpoch()), so that caches of world
    /// positions know when to look again. Set on the objects a cache reads and their parents.
    void watch() { watched_ = true; }
    [[nodiscard]] bool isWatched() const { return watched_; }
    /// Tells the scene that a watched transform changed (engine side: a change of parent).
    void changed() {
        if (watched_) tellScene();
    }

private:
    void tellScene() const;

    GameObject* owner_;
    bool watched_ = false;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

} // namespace gh
