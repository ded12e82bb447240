#pragma once
// The battle's speed control: 1x, 2x or 3x, by its button (each press the next speed), by the
// keys (F cycles, 1 to 3 choose while no shop takes them) or by a pad's shoulder buttons (RB
// faster, LB slower). A faster speed makes each drawn frame run more whole
// simulation frames (Engine::setGameSpeed), so the battle plays by the very same rules. Pause
// freezes the battle at any speed; at defeat or victory the speed goes back to 1x, and every
// scene starts at 1x.

#include "runtime/Component.h"
#include "runtime/Image.h"
#include "runtime/Label.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

namespace gh {

template <class T> class TypeBuilder;

class GameSpeedScr : public Component {
public:
    Ref<Label> speedText;                // shows "1x", "2x" or "3x"
    Ref<Image> background;               // the button's picture, tinted while the battle runs faster
    Color normalColor{1, 1, 1, 1};       // background at 1x
    Color fastColor{1, 0.82f, 0.35f, 1}; // background above 1x

    /// The button: the next speed, after the fastest back to 1x.
    void ChangeSpeed();
    /// Sets the speed (1 to 3; other values are brought within).
    void SetSpeed(int speed);

    void update() override;
    static void describe(TypeBuilder<GameSpeedScr>& t);

private:
    void show();
    [[nodiscard]] bool battleOver() const;
};

} // namespace gh
