/*
 * Ties one enemy drop-down to one group of one wave record in the spawner. A pick enters through
 * InputData, which changes the picture and then writes the enemy index, template and start
 * position into the record. ReturnExistData and ReturnNullData go the other way through
 * setDropDown, so a changed value comes back into InputData, while showChoice and showStoredChoice
 * only alter what is displayed. Throughout, drop-down value v stands for catalogue index v - 1, so
 * value 0 is stored as index -1.
 */
#include "editor/DropDownMenuScr.h"

#include "core/GameControllerScr.h"
#include "editor/WaveStatsPanelScr.h"
#include "enemies/EnemyNames.h"
#include "enemies/EnemySpawnScr.h"
#include "runtime/Dropdown.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

namespace gh {

namespace {

// Falls back to the English word when the loaded dictionary lacks the key, so a row never shows a
// missing translation.
std::string word(const char* key, const char* english) { return LangsList::dictionary.contains(key) ? LangsList::GetWord(key) : english; }

} // namespace

// Entry 0, the "no enemy" row, is left as it is; the loop starts at 1 and stops at the shorter of
// the options and the catalogue. Option 3, for instance, takes its name and figures from
// AllEnemies[2]. Options beyond the catalogue keep their text and get an empty detail line.
void DropDownMenuScr::start() {
    Dropdown* dropDown = _dropDown ? _dropDown->getComponent<Dropdown>() : nullptr;
    const auto* catalogue = scene().findFirst<GameControllerScr>(true);
    if (!dropDown || !catalogue) return;
    dropDown->optionDetails.assign(dropDown->options.size(), "");
    for (size_t v = 1; v < dropDown->options.size() && v - 1 < catalogue->AllEnemies.size(); ++v) {
        const gh::Enemy& e = catalogue->AllEnemies[v - 1]; // (the member Enemy is the group's template)
        dropDown->options[v] = enemyDisplayName(static_cast<int>(v - 1), dropDown->options[v]);
        // Short enough for a row of a phone's list: HP as the counters say it.
        dropDown->optionDetails[v] = "HP " + shortestDecimal(e.MaxHealth) + " \u00b7 " + word("enemy_speed", "Speed") + " " +
                                     shortestDecimal(e.startSpeed) + " \u00b7 " + word("enemy_bounty", "Bounty") + " " +
                                     std::to_string(e.bounty);
    }
    // Setting the same value again without notifying keeps InputData out of it, so relabelling the
    // list writes nothing into a wave record.
    dropDown->setValueWithoutNotify(dropDown->value()); // the caption in the new words
}

// An entry without a picture is logged and the previous picture stays. A panel with no image is
// accepted silently.
void DropDownMenuScr::showImage(int entry) {
    Image* image = _enemyImage.get();
    if (!image) return;
    if (entry < 0 || entry >= static_cast<int>(_imagesOfEnemies.size())) {
        log().error("EDITOR: " + logBracket() + " no picture for drop-down entry " + std::to_string(entry) + " in _imagesOfEnemies");
        return;
    }
    image->sprite = _imagesOfEnemies[static_cast<size_t>(entry)];
}

// Setting the value from code fires the drop-down's change event when the value changes, which
// ends in InputData through the scene's binding.
void DropDownMenuScr::setDropDown(int value) {
    Dropdown* dropDown = _dropDown ? _dropDown->getComponent<Dropdown>() : nullptr;
    if (!dropDown) {
        log().error("EDITOR: " + logBracket() + " _dropDown carries no Dropdown");
        return;
    }
    dropDown->setValue(value);
}

// The wave panel's own reference wins; the lookup by name serves a panel that has none set. The
// result can be null, and the callers check for it.
GameObject* DropDownMenuScr::spawnPointParent() {
    if (WaveStatsPanelScr* panel = ParentWhoGiveIndex.get(); panel && panel->SpawnPointParent) return panel->SpawnPointParent.get();
    return scene().find("SpawnPointParent");
}

// The picture changes before the spawner and the record index are checked, so it follows the pick
// even when the choice can't be stored. The spawner is searched for anew on each call, which also
// refreshes the reference that spawnerWithRecord reuses.
void DropDownMenuScr::InputData(int value) {
    auto* spawner = scene().findFirst<EnemySpawnScr>(true);
    _enemySpawner = spawner ? spawner->gameObject().refTo(spawner) : Ref<EnemySpawnScr>{};
    showImage(value);
    if (!spawner) {
        log().error("EDITOR: " + logBracket() + " no EnemySpawnScr in the scene; the choice is not stored");
        return;
    }
    if (indexOfCustomWave < 0 || indexOfCustomWave >= static_cast<int>(spawner->waves.size())) {
        log().error("EDITOR: " + logBracket() + " the spawner has no wave record " + std::to_string(indexOfCustomWave) +
                    "; the choice is not stored");
        return;
    }
    Wave& wave = spawner->waves[static_cast<size_t>(indexOfCustomWave)];
    GameObject* parent = spawnPointParent();
    // The start position is the parent's child at the group's own place: 0, 1 or 2. With no parent
    // or no such child the record gets an empty reference, which replaces any earlier one.
    auto startOf = [parent](size_t child) {
        GameObject* spawnPoint = parent ? parent->child(child) : nullptr;
        return spawnPoint ? spawnPoint->ref() : Ref<GameObject>{};
    };
    // Value 0 clears the template along with setting the index to -1, so both parts of the record
    // agree that the group has no enemy.
    const TemplateRef chosen = value != 0 ? Enemy : TemplateRef{};
    switch (Group) {
    case GroupType::First:
        wave.enemyIndex = value - 1;
        wave.enemyFir = chosen;
        wave.startPosFir = startOf(0);
        break;
    case GroupType::Second:
        wave.enemyIndexSec = value - 1;
        wave.enemySec = chosen;
        wave.startPosSec = startOf(1);
        break;
    case GroupType::Third:
        wave.enemyIndexThird = value - 1;
        wave.enemyThird = chosen;
        wave.startPosThird = startOf(2);
        break;
    }
}

// Uses the cached spawner while its reference still resolves and searches the scene otherwise. A
// returned pointer guarantees that indexOfCustomWave is a valid index into waves, so callers index
// without a check of their own.
EnemySpawnScr* DropDownMenuScr::spawnerWithRecord() {
    EnemySpawnScr* spawner = _enemySpawner.get();
    if (!spawner) {
        spawner = scene().findFirst<EnemySpawnScr>(true);
        if (spawner) _enemySpawner = spawner->gameObject().refTo(spawner);
    }
    if (!spawner || indexOfCustomWave < 0 || indexOfCustomWave >= static_cast<int>(spawner->waves.size())) {
        log().error("EDITOR: " + logBracket() + " no wave record " + std::to_string(indexOfCustomWave) + " to restore the choice from");
        return nullptr;
    }
    return spawner;
}

// Restores through setDropDown, so a changed value also runs InputData: a stored index 4 becomes
// value 5, which writes index 4 back and renews the template and start position. Where nothing
// should be written, showStoredChoice is the one to call.
void DropDownMenuScr::ReturnExistData() {
    EnemySpawnScr* spawner = spawnerWithRecord();
    if (!spawner) return;
    const Wave& wave = spawner->waves[static_cast<size_t>(indexOfCustomWave)];
    GameObject* parent = spawnPointParent();
    const size_t spawnPoints = parent ? parent->childCount() : 0;
    // Exactly two and exactly three: with three spawn points the second group keeps the value
    // it has.
    switch (Group) {
    case GroupType::First:
        setDropDown(wave.enemyIndex + 1);
        break;
    case GroupType::Second:
        if (spawnPoints == 2) setDropDown(wave.enemyIndexSec + 1);
        break;
    case GroupType::Third:
        if (spawnPoints == 3) setDropDown(wave.enemyIndexThird + 1);
        break;
    }
}

// Does without setDropDown and showImage on purpose: no change event reaches InputData, and a
// value with no picture is passed over without a log entry.
void DropDownMenuScr::showChoice(int value) {
    if (Dropdown* dropDown = _dropDown ? _dropDown->getComponent<Dropdown>() : nullptr) dropDown->setValueWithoutNotify(value);
    if (Image* picture = _enemyImage.get(); picture && value >= 0 && static_cast<size_t>(value) < _imagesOfEnemies.size())
        picture->sprite = _imagesOfEnemies[static_cast<size_t>(value)];
}

// Unlike ReturnExistData, this doesn't look at the number of spawn points; the group's stored
// index is shown as it is, with -1 giving entry 0.
void DropDownMenuScr::showStoredChoice() {
    EnemySpawnScr* spawner = spawnerWithRecord();
    if (!spawner) return;
    const Wave& wave = spawner->waves[static_cast<size_t>(indexOfCustomWave)];
    const int index = Group == GroupType::First ? wave.enemyIndex : Group == GroupType::Second ? wave.enemyIndexSec : wave.enemyIndexThird;
    showChoice(index + 1);
}

// The picture is reset separately because setDropDown(0) fires no event when the value is already
// 0. When the value does change, InputData(0) clears this group in the record at
// indexOfCustomWave, so that index must already point at the intended wave.
void DropDownMenuScr::ReturnNullData() {
    showImage(0);
    setDropDown(0);
}

void DropDownMenuScr::describe(TypeBuilder<DropDownMenuScr>& t) {
    t.field("_enemyImage", &DropDownMenuScr::_enemyImage)
        .field("_imagesOfEnemies", &DropDownMenuScr::_imagesOfEnemies)
        .field("_dropDown", &DropDownMenuScr::_dropDown)
        .field("ParentWhoGiveIndex", &DropDownMenuScr::ParentWhoGiveIndex)
        .field("_enemySpawner", &DropDownMenuScr::_enemySpawner)
        .field("indexOfCustomWave", &DropDownMenuScr::indexOfCustomWave)
        .field("Enemy", &DropDownMenuScr::Enemy)
        .field("Group", &DropDownMenuScr::Group)
        .method("InputData", &DropDownMenuScr::InputData)
        .method("ReturnExistData", &DropDownMenuScr::ReturnExistData)
        .method("ReturnNullData", &DropDownMenuScr::ReturnNullData);
}

} // namespace gh
