/*
 * Moves the duck of the music group towards a lower gain while the battle manager reports a pause
 * and back to 1 otherwise, a little each frame in unscaled time.
 */
#include "battle/BattleMusicScr.h"

#include "battle/GameManagerScr.h"
#include "runtime/AudioMixer.h"
#include "runtime/Engine.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>

namespace gh {

namespace {
constexpr const char* kMusic = "Music";
}

void BattleMusicScr::update() {
    const GameManagerScr* gm = GameManagerScr::Instance.get();
    const float target = gm && gm->gameIsPaused ? std::clamp(duckedGain, 0.f, 1.f) : 1.f;
    // The exact comparison is enough because min and max below land precisely on the target.
    if (gain_ == target) return;
    // The step is a share of the whole range 0..1, so with 0.4 s the way from 1 to 0.35 takes 0.26
    // s.
    const float step = glideSeconds > 0 ? time().unscaledDeltaTime() / glideSeconds : 1.f;
    gain_ = gain_ < target ? std::min(target, gain_ + step) : std::max(target, gain_ - step);
    engine().mixer().setDuck(kMusic, gain_);
}

// The duck is held by the engine's mixer, not by this component, so it has to be lifted here.
void BattleMusicScr::onDestroy() { engine().mixer().setDuck(kMusic, 1); }

void BattleMusicScr::describe(TypeBuilder<BattleMusicScr>& t) {
    t.field("duckedGain", &BattleMusicScr::duckedGain).field("glideSeconds", &BattleMusicScr::glideSeconds);
}

} // namespace gh
