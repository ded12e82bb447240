#pragma once
// The next-wave preview of the battle UI: while the spawner counts down to a wave, it shows
// that wave's number, the seconds left and one slot per group (the enemy's picture and how
// many come); it hides when the wave starts, and also before a wave that will never come (the
// one whose start wins the battle).

#include "platform/Component.h"
#include "platform/Label.h"
#include "platform/Ref.h"

#include <vector>

namespace gh {

class EnemySpawnScr;
struct Wave;
template <class T> class TypeBuilder;

class NextWavePreviewScr : public Component {
public:
    Ref<GameObject> panel;                   // shown during the countdown
    Ref<Label> titleText;                    // "Wave 3"
    Ref<Label> timeText;                     // "in 5 s"
    std::vector<Ref<GameObject>> groupSlots; // per group: an Image (the enemy) and a Label ("x12") below it
    float slotSpacing = 48;                  // canvas units between the centres of two shown slots

    void start() override;
    void update() override;
    static void describe(TypeBuilder<NextWavePreviewScr>& t);

private:
    void show(const Wave& wave, int number, float secondsLeft);

    Ref<EnemySpawnScr> _spawner;
};

} // namespace gh
