/*
 * Enters the battle's component classes into the type registry it is given, each under a string
 * equal to its class name.
 */
#include "battle/BattleTypes.h"

#include "battle/AdsCore.h"
#include "battle/BattleFeedbackScr.h"
#include "battle/BattleMusicScr.h"
#include "battle/BattleStatsScr.h"
#include "battle/ChartScr.h"
#include "battle/EarlyWaveScr.h"
#include "battle/FadeAwayScr.h"
#include "battle/FloatingTextScr.h"
#include "battle/GameManagerScr.h"
#include "battle/GameSpeedScr.h"
#include "battle/KeysHelpScr.h"
#include "battle/NextWavePreviewScr.h"
#include "battle/ReachPreviewScr.h"
#include "battle/ResultPanelScr.h"
#include "battle/StatisticsScr.h"
#include "battle/WaveGroupSlotScr.h"
#include "runtime/TypeRegistry.h"

namespace gh {

// A new battle component needs both its header above and a line here. The names are plain strings
// and are not derived from the classes, so renaming a class leaves its registered name as it was;
// anything that looks the type up by name depends on that string. The registry belongs to the
// caller and is only added to here.
void registerBattleTypes(TypeRegistry& registry) {
    registerType<GameManagerScr>(registry, "GameManagerScr");
    registerType<AdsCore>(registry, "AdsCore");
    registerType<BattleFeedbackScr>(registry, "BattleFeedbackScr");
    registerType<BattleStatsScr>(registry, "BattleStatsScr");
    registerType<BattleMusicScr>(registry, "BattleMusicScr");
    registerType<KeysHelpScr>(registry, "KeysHelpScr");
    registerType<ChartScr>(registry, "ChartScr");
    registerType<ResultPanelScr>(registry, "ResultPanelScr");
    registerType<StatisticsScr>(registry, "StatisticsScr");
    registerType<FadeAwayScr>(registry, "FadeAwayScr");
    registerType<FloatingTextScr>(registry, "FloatingTextScr");
    registerType<GameSpeedScr>(registry, "GameSpeedScr");
    registerType<EarlyWaveScr>(registry, "EarlyWaveScr");
    registerType<NextWavePreviewScr>(registry, "NextWavePreviewScr");
    registerType<ReachPreviewScr>(registry, "ReachPreviewScr");
    registerType<WaveGroupSlotScr>(registry, "WaveGroupSlotScr");
}

} // namespace gh
