#pragma once
// The numbers of a tower as the shop and the tower panel show them: the damage of one hit, the
// shots a second and the reach, in the battle's two languages; on the panel also what the
// coming upgrade makes of each number it changes ("DMG 3 -> 6").

#include "core/Tower.h"
#include "core/UnitTypes.h"
#include "towers/TowerProjectileScr.h"
#include "towers/TowerScr.h"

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

/// What a tower does as it stands.
struct TowerStats {
    float damage = 0;         // of one hit, to each enemy it hits
    bool area = false;        // the hit takes every enemy around its target
    float shotsPerSecond = 0; // as the tower really fires (its cooldown rounded up to a search)
    float reach = 0;          // world units
};

/// The numbers of a tower of this record with this many upgrades and reach, firing projectiles
/// of `baseDamage`; a response unit's take the unit hired in the lobby.
inline TowerStats towerStats(const Tower& tower, float baseDamage, int upgradeCount, float reach, const std::string& hiredUnit) {
    TowerStats s;
    s.damage = TowerProjectileScr::hitDamage(baseDamage, tower.type, upgradeCount, hiredUnit);
    s.area = tower.type == TowerType::VRK_489 || tower.type == TowerType::TESLA_TOWER;
    s.shotsPerSecond = tower.cooldown > 0 ? 1.f / TowerScr::shotInterval(tower.cooldown) : 0.f;
    s.reach = reach;
    return s;
}

/// Two lines: damage and rate, then reach; each number that `after` changes is followed by an
/// arrow and its new value.
inline std::string towerStatsText(const TowerStats& now, const TowerStats& after, const std::string& language) {
    const bool russian = language == "Russian";
    auto stat = [](float before, float then) {
        std::string out = shortNumber(before);
        if (shortNumber(then) != out) out += " \u2192 " + shortNumber(then);
        return out;
    };
    std::string text = std::string(russian ? "УРОН " : "DMG ") + stat(now.damage, after.damage);
    if (now.area) text += russian ? " по площади" : " area";
    text += "  \u00b7  " + stat(now.shotsPerSecond, after.shotsPerSecond) + (russian ? "/с" : "/s");
    text += std::string("\n") + (russian ? "ДАЛЬНОСТЬ " : "REACH ") + stat(now.reach, after.reach);
    return text;
}

inline std::string towerStatsText(const TowerStats& now, const std::string& language) { return towerStatsText(now, now, language); }

} // namespace gh
