/*
 * Keeps volumes in decibels and ducks as linear gains, and multiplies them into one gain per
 * group. Setters report through onChange, after the new value is stored.
 */
#include "runtime/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace gh {

bool AudioMixer::setFloat(const std::string& name, float decibels) {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    it->second = std::clamp(decibels, -80.f, 0.f);
    if (onChange) onChange(*this);
    return true;
}

bool AudioMixer::getFloat(const std::string& name, float& out) const {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    out = it->second;
    return true;
}

float AudioMixer::decibels(const std::string& name) const {
    auto it = values_.find(name);
    // An unknown name reads as 0 dB, which is full volume.
    return it == values_.end() ? 0.f : it->second;
}

float AudioMixer::groupGain(const std::string& group) const {
    // The bottom of the range is true silence; -6 dB gives about 0.5.
    auto gain = [](float db) { return db <= -80.f ? 0.f : std::pow(10.f, db / 20.f); };
    return gain(decibels("Master")) * gain(decibels(group)) * duck(group);
}

void AudioMixer::setDuck(const std::string& group, float gain) {
    // A gain that is not finite lifts the duck.
    gain = std::isfinite(gain) ? std::clamp(gain, 0.f, 1.f) : 1.f;
    // No change, no onChange call.
    if (gain == duck(group)) return;
    if (gain >= 1)
        ducks_.erase(group);
    else
        ducks_[group] = gain;
    if (onChange) onChange(*this);
}

float AudioMixer::duck(const std::string& group) const {
    auto it = ducks_.find(group);
    return it == ducks_.end() ? 1.f : it->second;
}

} // namespace gh
