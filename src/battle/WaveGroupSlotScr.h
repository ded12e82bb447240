#pragma once
// One group of the next-wave preview: the enemy's picture, its name and how many come. The
// pointer over it (a finger held on it) shows that enemy's health, speed and bounty in the
// preview's card, and a tap shows it as well.

#include "runtime/Component.h"
#include "runtime/Image.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

namespace gh {

template <class T> class TypeBuilder;

class WaveGroupSlotScr : public Component {
public:
    Ref<Image> icon;
    Ref<Label> countText; // "x12"
    Ref<Label> nameText;  // "VRK-019"
    int slot = 0;         // the place among the preview's slots

    void onPointerEnter() override;
    void onPointerExit() override;
    void onPointerClick() override;
    [[nodiscard]] bool handlesClick() const override { return true; }
    static void describe(TypeBuilder<WaveGroupSlotScr>& t);
};

} // namespace gh
