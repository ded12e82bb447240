#pragma once
// The next-wave preview of the battle UI: while the spawner counts down to a wave, it shows
// that wave's number, the seconds left and one slot per group (the enemy's picture, its name and
// how many come); the pointer over a slot, or a tap on it, shows that enemy's health, speed and
// bounty in the preview's card. Before a wave that brings undying droids the card says, until a
// slot is pointed at, that only the response unit finishes them. It hides when the wave starts,
// and also before a wave that will never come (the one whose start wins the battle).

#include "core/Enemy.h"
#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

#include <string>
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
    std::vector<Ref<GameObject>> groupSlots; // per group: a WaveGroupSlotScr (or an Image and a Label below it)
    float slotSpacing = 48;                  // canvas units between the centres of two shown slots side by side
    float rowSpacing = 0;                    // canvas units between two shown slots one under the other (0: side by side)
    Ref<GameObject> infoPanel;               // the card of one group's enemy, shown while the pointer is on its slot
    Ref<Label> infoText;                     // "VRK-019\nHealth 6\nSpeed 1.5\nBounty 3"

    /// The card of the enemy of shown slot `slot`; nothing for a slot not shown.
    void ShowEnemyInfo(int slot);
    void HideEnemyInfo();

    void start() override;
    void update() override;
    static void describe(TypeBuilder<NextWavePreviewScr>& t);

private:
    void show(const Wave& wave, int number, float secondsLeft);
    [[nodiscard]] std::string infoOf(size_t slot) const;
    /// The card with the droids' note while the shown wave brings droids and no slot's card is up.
    void showDroidNote(bool droids);

    Ref<EnemySpawnScr> _spawner;
    struct Shown {
        Enemy record;
        std::string name;
    };
    std::vector<Shown> shown_;         // the enemies of the shown slots, in slot order
    int infoSlot_ = -1;                // the slot whose card is shown
    bool droidNote_ = false;           // the card shows the droids' note
    std::vector<float> slotX_, slotY_; // each slot's place as the scene set it
};

} // namespace gh
