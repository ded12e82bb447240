#pragma once
// The locked look of a level button: a lock over a dimmed number while the button cannot be
// pressed, and a press on it says in the menu's hint line which win opens it. The button's
// page button (to the level's page) shows only while the level is open, and a droid on it marks
// a level that only a hired response unit can win.

#include "runtime/Button.h"
#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

#include <string>

namespace gh {

template <class T> class TypeBuilder;

class LevelLockScr : public Component {
public:
    Ref<GameObject> lockIcon;  // shown while locked
    Ref<GameObject> openOnly;  // shown while open (the button to the level's page)
    Ref<GameObject> droidIcon; // shown on a level with undying droids
    Ref<Label> number;         // dimmed while locked
    Ref<Label> caption;        // dimmed while locked
    float lockedAlpha = 0.3f;  // 0..1
    float messageSeconds = 3;  // how long the hint line says why, in real seconds

    void start() override;
    void update() override;
    void onPointerClick() override;
    [[nodiscard]] bool isLocked() const;

    static void describe(TypeBuilder<LevelLockScr>& t);

private:
    /// The level of this button, from 1 (button k of the menu opens level k + 1), or 0.
    [[nodiscard]] int level() const;

    Ref<Label> hint_;      // the menu's hint line ("Canvas/Hint"), when the scene has one
    std::string hintText_; // its own text, put back when the message is over
    float messageLeft_ = 0;
};

} // namespace gh
