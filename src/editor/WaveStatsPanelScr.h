#pragma once
// The wave editor panel: once the level settings are handed over it checks the board, opens
// one group panel per spawn point and lets the player fill in the waves one after another,
// storing each into the spawner's records. Storing the last wave launches the battle.

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

#include <string>
#include <vector>

namespace gh {

class DropDownMenuScr;
class EnemySpawnScr;
struct Wave;
template <class T> class TypeBuilder;

class WaveStatsPanelScr : public Component {
public:
    std::string _checkLanguage;
    int _waveIndex = 0; // the wave being edited, from 0
    Ref<Label> EnemyCountTextFirst, EnemyCountTextSecond, EnemyCountTextThird;
    Ref<Label> SpawnRateTextFirst, SpawnRateTextSecond, SpawnRateTextThird;
    Ref<Label> WaveCountText;
    Ref<Label> NoSpawnPointText;
    Ref<Label> NoWayPointsText;
    int _enemyCountFirst = 0, _enemyCountSecond = 0, _enemyCountThird = 0;                        // working counts
    float _spawnRateValueFirst = 0.5f, _spawnRateValueSecond = 0.5f, _spawnRateValueThird = 0.5f; // seconds between two enemies
    int WaveCount = 0;
    std::vector<Ref<DropDownMenuScr>> _panels; // panel i edits group i + 1
    int _countOfActivatedPanels = 0;
    Ref<EnemySpawnScr> _enemySpawner;
    Ref<GameObject> SpawnPointParent;
    Ref<GameObject> FirstWP, SecondWP, ThirdWP;
    Ref<GameObject> _uiParent;        // the battle's UI, shown at the launch
    Ref<GameObject> _uiOfLevelEditor; // the editor's UI, hidden at the launch

    void SetPanelsActiveOnClick();
    void EnemyCountIncrement(int type);
    void EnemyCountDecrement(int type);
    void SpawnRateIncrement(int type);
    void SpawnRateDecrement(int type);
    void ShowDataOfWave();
    void SetDataForWave();
    void ReturnStandartValue();
    void UpdateText(bool needShowStats);

    void start() override;
    static void describe(TypeBuilder<WaveStatsPanelScr>& t);

    /// The launch that storing the last wave ends in: the spawner may start, the battle's UI
    /// replaces the editor's, the cells leave editor mode and the board is locked. A level read
    /// from a document is launched through this.
    void launch();
    /// Opens wave `index` (from 0) with what its record holds: counts, rates and choices.
    void openWave(int index);

private:
    /// The working count and rate of group `type` + 1, or nullptr for another type.
    int* countOf(int type);
    float* rateOf(int type);
    /// The working counts and rates become those of this record.
    void takeWorkingValues(const Wave& w);

    /// NoWayPointsText as the scene gives it: every check starts again from it, so the label
    /// names only the routes that lack waypoints now.
    std::string noWayPointsBase_;
    bool noWayPointsBaseKept_ = false;
};

/// The shortest decimal form of a float that reads back the same (0.5, 1, 1.5).
std::string shortestDecimal(float v);

} // namespace gh
