#pragma once
// The name of an enemy of the catalogue, by its index there, as the next-wave preview shows it:
// its designation (the editor's enemy list uses the same ones), translated where the battle's
// dictionary names it ("enemy_<designation>" keys).

#include "localisation/LangsList.h"

#include <array>
#include <string>

namespace gh {

struct EnemyName {
    const char* key;     // translation key
    const char* english; // shown where the scene carries no dictionary
};

/// In catalogue order (GameControllerScr::AllEnemies).
inline constexpr std::array<EnemyName, 11> kEnemyNames = {{
    {"enemy_vrk019", "VRK-019"},
    {"enemy_vrk831", "VRK-831"},
    {"enemy_vrk1637_1", "VRK-1637-1"},
    {"enemy_vrk1637_2", "VRK-1637-2"},
    {"enemy_vrk1637_3a", "VRK-1637-3A"},
    {"enemy_vrk1637_3b", "VRK-1637-3B"},
    {"enemy_vrk1637_3c", "VRK-1637-3C"},
    {"enemy_vrk059", "VRK-059"},
    {"enemy_brdm", "BRDM"},
    {"enemy_boomerang", "Boomerang"},
    {"enemy_droid", "Undying droid"},
}};

/// The name of catalogue enemy `index`; an index the catalogue does not name gives `fallback`.
inline std::string enemyDisplayName(int index, const std::string& fallback) {
    if (index < 0 || index >= static_cast<int>(kEnemyNames.size())) return fallback;
    const EnemyName& n = kEnemyNames[static_cast<size_t>(index)];
    return LangsList::dictionary.contains(n.key) ? LangsList::GetWord(n.key) : n.english;
}

} // namespace gh
