#pragma once
// Pointer-hit area of a world object: a box around the object (the sprite's bounds when no
// size is given). World objects get pointer enter/exit/down/up through it.

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/SpriteRenderer.h"

#include <cstdint>

namespace gh {

template <class T> class TypeBuilder;

class BoxCollider : public Component {
public:
    Vec2 size{0, 0}; // world units before scale; zero: the sprite's bounds
    Vec2 offset{0, 0};

    BoxCollider() = default;
    /// A clone takes the settings only: the sprite renderer found and the bounds kept belong
    /// to the original's object.
    BoxCollider(const BoxCollider& o) : Component(o), size(o.size), offset(o.offset) {}

    [[nodiscard]] Bounds worldBounds() const;
    [[nodiscard]] bool contains(Vec2 world) const { return worldBounds().contains(world); }
    static void describe(TypeBuilder<BoxCollider>& t);

private:
    [[nodiscard]] Bounds ownBounds() const;

    // The object's first sprite renderer, once found: components leave an object only with
    // it, and one added later comes after it, so the first stays the first.
    mutable SpriteRenderer* sprite_ = nullptr;
    // The bounds as last worked out and what they came from: the pointer is tested against
    // every collider every frame, and most of them never move.
    struct Memo {
        std::uint64_t stamp = 0; // 0: nothing kept yet
        SpriteRef picture;       // held, so that no other sprite can take its address
        bool bySprite = false;
        Vec2 size, offset;
        Bounds bounds;
    };
    mutable Memo memo_;
};

} // namespace gh
