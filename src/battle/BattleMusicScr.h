#pragma once
// The battle's music: its loop plays on the "Music" group at the player's music volume, and is
// ducked while the battle stands still (paused, lost or won), gliding down and back up over a
// moment of real time. Leaving the scene lifts the duck, so the menu's music comes at its own
// volume.

#include "runtime/Component.h"

namespace gh {

template <class T> class TypeBuilder;

class BattleMusicScr : public Component {
public:
    float duckedGain = 0.35f;  // 0..1 of the music volume while the battle stands still
    float glideSeconds = 0.4f; // real seconds from one level to the other

    void update() override;
    void onDestroy() override;
    static void describe(TypeBuilder<BattleMusicScr>& t);

private:
    float gain_ = 1;
};

} // namespace gh
