#include "menu/VolumeValueScr.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace gh {

void VolumeValueScr::start() {
    // Each run starts with the mixer's own values; the sliders show them without changing them.
    AudioMixer& mixer = engine().mixer();
    if (generalSlider) generalSlider->setValueWithoutNotify(mixer.decibels("Master"));
    if (soundSlider) soundSlider->setValueWithoutNotify(mixer.decibels("Effects"));
    if (musicSlider) musicSlider->setValueWithoutNotify(mixer.decibels("Music"));
}

void VolumeValueScr::GeneralSound(float valueGS) { engine().mixer().setFloat("Master", valueGS); }
void VolumeValueScr::SoundVolume(float valueSV) { engine().mixer().setFloat("Effects", valueSV); }
void VolumeValueScr::MusicVolume(float valueMV) { engine().mixer().setFloat("Music", valueMV); }

void VolumeValueScr::describe(TypeBuilder<VolumeValueScr>& t) {
    t.field("audioMixer", &VolumeValueScr::audioMixer)
        .field("generalSlider", &VolumeValueScr::generalSlider)
        .field("soundSlider", &VolumeValueScr::soundSlider)
        .field("musicSlider", &VolumeValueScr::musicSlider)
        .method("GeneralSound", &VolumeValueScr::GeneralSound)
        .method("SoundVolume", &VolumeValueScr::SoundVolume)
        .method("MusicVolume", &VolumeValueScr::MusicVolume);
}

} // namespace gh
