#pragma once
// A short-lived world effect (the burst of a destroyed enemy): it grows and fades over its
// lifetime on game time, so it stands still while the battle is paused, then removes itself.

#include "runtime/Component.h"

namespace gh {

template <class T> class TypeBuilder;

class FadeAwayScr : public Component {
public:
    float lifetime = 0.35f;  // seconds of game time
    float startScale = 0.6f; // scale at the start and at the end of the lifetime
    float endScale = 1.5f;

    void start() override;
    void update() override;
    static void describe(TypeBuilder<FadeAwayScr>& t);

private:
    float age_ = 0;
    float startAlpha_ = 1;
};

} // namespace gh
