#pragma once
// The numbers of a tower as the shop and the tower panel show them: damage, shots per second
// and reach, in the battle's two languages.

#include "core/Tower.h"

#include <cstdio>
#include <string>

namespace gh {

/// A number as a player reads it: at most two decimals, no trailing zeros.
inline std::string shortNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string out = buf;
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

/// Two lines: damage and rate, then reach (`range`, which upgrades may have raised, and an
/// arrow to `upgradedRange` where the coming upgrade would raise it further).
inline std::string towerStatsText(const Tower& tower, float damage, float range, const std::string& language, float upgradedRange = 0) {
    const bool russian = language == "Russian";
    const float rate = tower.cooldown > 0 ? 1.f / tower.cooldown : 0.f;
    char rateText[32];
    std::snprintf(rateText, sizeof rateText, "%.1f", static_cast<double>(rate));
    return std::string(russian ? "УРОН " : "DMG ") + shortNumber(damage) + "  ·  " + rateText + (russian ? "/с" : "/s") + "\n" +
           (russian ? "ДАЛЬНОСТЬ " : "REACH ") + shortNumber(range) +
           (upgradedRange > range ? " \u2192 " + shortNumber(upgradedRange) : std::string());
}

} // namespace gh
