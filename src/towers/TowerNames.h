#pragma once
// The name of a tower as the shop and the tower panel show it, in the battle's language. The
// translation asset holds the names under "tower_<kind>" keys; a scene without a dictionary,
// or a kind the asset does not name, shows the catalogue's `Name`.

#include "core/Tower.h"
#include "core/UnitTypes.h"
#include "localisation/LangsList.h"

#include <string>

namespace gh {

/// The translation key of a tower kind's name, or an empty string for an unknown kind.
inline std::string towerNameKey(int type) {
    switch (type) {
    case TowerType::SMG_TOWER:
        return "tower_smg";
    case TowerType::GL_TOWER:
        return "tower_gl";
    case TowerType::VRK_489:
        return "tower_vrk489";
    case TowerType::MTF_UNIT:
        return "tower_mtf";
    case TowerType::TESLA_TOWER:
        return "tower_tesla";
    default:
        return {};
    }
}

inline std::string towerDisplayName(const Tower& tower) {
    const std::string key = towerNameKey(tower.type);
    // Only the dictionary of the scene in charge counts, and a missing name is no error.
    if (key.empty() || !LangsList::langs || !LangsList::dictionary.contains(key)) return tower.Name;
    const std::string word = LangsList::GetWord(key);
    return word.empty() ? tower.Name : word;
}

} // namespace gh
