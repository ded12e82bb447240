#pragma once
// The game's mixer: exposed float parameters in decibels (-80 to 0): "Master" over the groups
// "Effects" and "Music". Changes take effect at once. Beneath the player's volumes the game may
// duck a group (the battle music while the battle is paused): a gain of its own, not a parameter.

#include <functional>
#include <map>
#include <string>

namespace gh {

class AudioMixer {
public:
    AudioMixer() : values_{{"Master", 0.f}, {"Effects", 0.f}, {"Music", -6.f}} {}

    /// False (and nothing changes) for a parameter the mixer does not expose.
    bool setFloat(const std::string& name, float decibels);
    [[nodiscard]] bool getFloat(const std::string& name, float& out) const;
    [[nodiscard]] float decibels(const std::string& name) const;
    /// Linear gain of a group including the master and the group's duck (0..1).
    [[nodiscard]] float groupGain(const std::string& group) const;
    [[nodiscard]] const std::map<std::string, float>& values() const { return values_; }

    /// Lowers a group to `gain` (0..1) of its volume; 1 lifts the duck.
    void setDuck(const std::string& group, float gain);
    [[nodiscard]] float duck(const std::string& group) const;
    [[nodiscard]] const std::map<std::string, float>& ducks() const { return ducks_; }

    std::function<void(const AudioMixer&)> onChange;

private:
    std::map<std::string, float> values_;
    std::map<std::string, float> ducks_; // groups below 1 only
};

} // namespace gh
