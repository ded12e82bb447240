#pragma once
// The keys of the preference store, exactly as stored.

#include "runtime/Display.h"

namespace gh::PrefKeys {

inline constexpr const char* Levels = "levels";
inline constexpr const char* MoneyInLobby = "MonInLob";
inline constexpr const char* CountForAds = "CountForAds";
inline constexpr const char* MtfUnit = "MTF-Unit";
inline constexpr const char* CountOfBarrels = "CountOfBarrelsForTurrets";
inline constexpr const char* Language = "Language";
inline constexpr const char* TextSize = kTextSizePref; // per cent of every label: 100, 125 or 150
inline constexpr const char* DefaultStarKey = "starsOfLevel1";
/// Upgrade key of the towers that have no lobby upgrade: a space, "empty", a space.
inline constexpr const char* EmptyUpgrade = " empty ";

inline constexpr const char* DamageOfSMG = "DamageOfSMG";
inline constexpr const char* RangeOfSMG = "RangeOfSMG";
inline constexpr const char* DamageOfGL = "DamageOfGL";
inline constexpr const char* RangeOfGL = "RangeOfGL";
inline constexpr const char* DamageOfTESLA = "DamageOfTESLA";

inline constexpr const char* UnitNu7 = "MTF_Nu-7";
inline constexpr const char* UnitVega5 = "MTF_Vega-5";
inline constexpr const char* UnitEta10 = "MTF_Eta-10";

} // namespace gh::PrefKeys
