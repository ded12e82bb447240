#pragma once
// Weak references to scene objects and components. A reference compares equal to none once its
// object has been removed from the scene (at the end of the frame in which it was destroyed).

#include <memory>

namespace gh {

class GameObject;

/// Shared between an object and every reference to it; cleared when the object is removed.
struct ObjectLife {
    GameObject* object = nullptr;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::shared_ptr<ObjectLife> life, T* ptr) : life_(std::move(life)), ptr_(ptr) {}
    template <class U> Ref(const Ref<U>& o) : life_(o.life()), ptr_(o.rawPtr()) {}

    /// The referenced thing, or nullptr when there is none or it has been removed.
    [[nodiscard]] T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U> bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    [[nodiscard]] const std::shared_ptr<ObjectLife>& life() const { return life_; }
    [[nodiscard]] T* rawPtr() const { return ptr_; }

private:
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

} // namespace gh
