/*
 * Converts points between an object's local space and the world by walking up its parents, and
 * remembers results. World position and scale are kept with the stamp() they were computed at and
 * reused while it stays the same; setPositionUnder() remembers its last conversion in a similar
 * way.
 */
#include "runtime/Transform.h"

#include "runtime/GameObject.h"
#include "runtime/Scene.h"

#include <algorithm>
#include <cmath>

namespace gh {

namespace {
Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees / kRadToDeg;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    // Scale, then rotation, then offset; inverseTransformPoint() undoes them in the opposite
    // order.
    Vec3 inParent = rotateZ(scaled, localRotation()) + localPosition_;
    GameObject* parent = owner_->parent();
    return parent ? parent->transform().transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    GameObject* parent = owner_->parent();
    Vec3 inParent = parent ? parent->transform().inverseTransformPoint(world) : world;
    Vec3 v = rotateZ(inParent - localPosition_, -localRotation());
    // An axis scaled to 0 cannot be undone, so it gives 0 instead of an infinity.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

void Transform::settleTurn() const {
    // A direction of (0, 1) gives 90 degrees plus the offset; the parent's recorded angle is then
    // taken off to make it local.
    const float world = std::atan2(turnDy_, turnDx_) * kRadToDeg + turnOffset_;
    localRotation_ = turnUnderParent_ ? world - turnParent_ : world;
    turnPending_ = false;
}

std::uint64_t Transform::stamp() const {
    // This works as a cache key only while a change to any transform in the chain gives it a
    // version newer than the rest.
    std::uint64_t newest = version_;
    for (const GameObject* p = owner_->parent(); p; p = p->parent())
        newest = std::max(newest, p->transform().version_);
    return newest;
}

Vec3 Transform::positionUnder(GameObject& parent) const {
    const std::uint64_t now = stamp();
    if (now != positionStamp_) {
        worldPosition_ = parent.transform().transformPoint(localPosition_);
        positionStamp_ = now;
    }
    return worldPosition_;
}

void Transform::setPositionUnder(GameObject& parent, Vec3 world) {
    // The parent's stamp is used, since the conversion does not depend on this object's own
    // placement.
    const std::uint64_t under = parent.transform().stamp();
    if (&parent != setParent_ || under != setUnder_ || !sameBits(world, setWorld_)) {
        setLocal_ = parent.transform().inverseTransformPoint(world);
        setWorld_ = world;
        setParent_ = &parent;
        setUnder_ = under;
    }
    setLocalPosition(setLocal_);
}

Vec3 Transform::lossyScale() const {
    GameObject* parent = owner_->parent();
    if (!parent) return localScale_;
    const std::uint64_t now = stamp();
    if (now != scaleStamp_) {
        Vec3 p = parent->transform().lossyScale();
        // Scales multiply axis by axis and rotations are left out, so under a turned parent with
        // uneven scale this is only an approximation.
        worldScale_ = {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
        scaleStamp_ = now;
    }
    return worldScale_;
}

} // namespace gh
