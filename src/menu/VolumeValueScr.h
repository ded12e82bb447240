#pragma once
// The three volume sliders: each passes its value (decibels, -80 to 0) to one parameter of
// the game's mixer. The volumes are not stored.

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"
#include "runtime/Slider.h"

#include <string>

namespace gh {

template <class T> class TypeBuilder;

class VolumeValueScr : public Component {
public:
    std::string audioMixer = "MainMixer"; // the game's mixer (there is one)
    // The sliders, set to the mixer's current values when the menu starts (optional).
    Ref<Slider> generalSlider;
    Ref<Slider> soundSlider;
    Ref<Slider> musicSlider;

    void GeneralSound(float valueGS); // "Master"
    void SoundVolume(float valueSV);  // "Effects"
    void MusicVolume(float valueMV);  // "Music"

    // Labels beside the sliders showing each volume as a percentage of its slider (optional).
    Ref<Label> generalValueText;
    Ref<Label> soundValueText;
    Ref<Label> musicValueText;

    void start() override;
    void update() override;

    static void describe(TypeBuilder<VolumeValueScr>& t);
};

} // namespace gh
