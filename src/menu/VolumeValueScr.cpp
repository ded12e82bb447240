/*
 * Links three sliders to three mixer parameters. Values go from the mixer to the sliders once, in
 * start; after that the setters carry new values to the mixer, and update rewrites the labels from
 * the sliders each frame.
 */
#include "menu/VolumeValueScr.h"

#include "runtime/Engine.h"
#include "runtime/TypeRegistry.h"

#include <cmath>
#include <string>

namespace gh {

void VolumeValueScr::start() {
    // Each run starts with the mixer's own values; the sliders show them without changing them.
    AudioMixer& mixer = engine().mixer();
    if (generalSlider) generalSlider->setValueWithoutNotify(mixer.decibels("Master"));
    if (soundSlider) soundSlider->setValueWithoutNotify(mixer.decibels("Effects"));
    if (musicSlider) musicSlider->setValueWithoutNotify(mixer.decibels("Music"));
}

// Calling a setter directly changes the mixer but moves neither slider nor label, since update
// reads only the slider.
void VolumeValueScr::GeneralSound(float valueGS) { engine().mixer().setFloat("Master", valueGS); }
void VolumeValueScr::SoundVolume(float valueSV) { engine().mixer().setFloat("Effects", valueSV); }
void VolumeValueScr::MusicVolume(float valueMV) { engine().mixer().setFloat("Music", valueMV); }

void VolumeValueScr::update() {
    auto show = [](const Ref<Slider>& slider, const Ref<Label>& label) {
        if (!slider || !label) return;
        // The share of the slider's travel, not a loudness ratio, as decibels are logarithmic. A
        // position of 0.746 gives 74.6 and shows 75%; the cast alone would cut it to 74%.
        label->text = std::to_string(static_cast<int>(std::lround(slider->normalizedValue() * 100))) + "%";
    };
    show(generalSlider, generalValueText);
    show(soundSlider, soundValueText);
    show(musicSlider, musicValueText);
}

void VolumeValueScr::describe(TypeBuilder<VolumeValueScr>& t) {
    t.field("audioMixer", &VolumeValueScr::audioMixer)
        .field("generalSlider", &VolumeValueScr::generalSlider)
        .field("soundSlider", &VolumeValueScr::soundSlider)
        .field("musicSlider", &VolumeValueScr::musicSlider)
        .field("generalValueText", &VolumeValueScr::generalValueText)
        .field("soundValueText", &VolumeValueScr::soundValueText)
        .field("musicValueText", &VolumeValueScr::musicValueText)
        .method("GeneralSound", &VolumeValueScr::GeneralSound)
        .method("SoundVolume", &VolumeValueScr::SoundVolume)
        .method("MusicVolume", &VolumeValueScr::MusicVolume);
}

} // namespace gh
