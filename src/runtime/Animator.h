#pragma once
// Plays the sprite frames of an animation set on the SpriteRenderer or Image of its object.
// A trigger starts the clip of that name; game time drives it.

#include "runtime/Component.h"
#include "runtime/Resources.h"

#include <string>

namespace gh {

template <class T> class TypeBuilder;

class Animator : public Component {
public:
    AnimationSetRef animations;
    float speed = 1;
    bool hideWhenDone = false; // deactivate the object when a clip that does not loop ends

    /// Starts the clip of this trigger; an unknown trigger changes nothing.
    void setTrigger(const std::string& trigger);
    /// Removes the animation set: nothing animates any more.
    void removeController();
    [[nodiscard]] const std::string& currentTrigger() const { return current_; }

    void update() override;
    static void describe(TypeBuilder<Animator>& t);

private:
    void apply();
    std::string current_;
    double clock_ = 0;
    int frame_ = 0;
    bool playing_ = false;
};

} // namespace gh
