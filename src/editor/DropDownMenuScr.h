#pragma once
// A group panel of the wave editor: the enemy choice of one group of the wave being edited.
// A choice is written into the spawner's wave record at once, with the group's start position
// (the spawn point of the same order of placement) and its enemy template.

#include "runtime/Component.h"
#include "runtime/Image.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

#include <vector>

namespace gh {

class EnemySpawnScr;
class WaveStatsPanelScr;
template <class T> class TypeBuilder;

enum class GroupType : int { First = 0, Second = 1, Third = 2 };

class DropDownMenuScr : public Component {
public:
    Ref<Image> _enemyImage;
    std::vector<SpriteRef> _imagesOfEnemies; // entry v shows drop-down value v; 0 = no enemy
    Ref<GameObject> _dropDown;               // carries the Dropdown: 0 = no enemy, v = catalogue enemy v - 1
    Ref<WaveStatsPanelScr> ParentWhoGiveIndex;
    Ref<EnemySpawnScr> _enemySpawner;
    int indexOfCustomWave = 0; // the wave record this panel writes
    TemplateRef Enemy;         // the template the spawner clones for this group
    GroupType Group = GroupType::First;

    void InputData(int value);
    void ReturnExistData();
    void ReturnNullData();
    /// The drop-down and the picture show `value` without writing anything into a record.
    void showChoice(int value);
    /// They show the choice that this panel's wave record holds for its group.
    void showStoredChoice();

    /// The drop-down names each enemy of the catalogue in the game's language, with its health,
    /// speed and bounty under the name in the open list.
    void start() override;
    static void describe(TypeBuilder<DropDownMenuScr>& t);

private:
    void showImage(int entry);
    /// The spawner, when it has the record of indexOfCustomWave (else logged).
    [[nodiscard]] EnemySpawnScr* spawnerWithRecord();
    void setDropDown(int value);
    [[nodiscard]] GameObject* spawnPointParent();
};

} // namespace gh
