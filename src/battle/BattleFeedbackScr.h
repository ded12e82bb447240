#pragma once
// What the player hears and sees when the battle changes: sounds for building, selling and
// upgrading, for a destroyed enemy and its bounty, a lost life, victory and defeat; a red flash
// over the screen when a life is lost; a short burst and the bounty ("+5", in the energy's
// colour) where an enemy was destroyed, a "-1" heart where one left the field. One per battle
// UI; the game's components cue it through cue(), enemyDown() and enemyLeft(), which also count
// the event in the battle's statistics (BattleStatsScr), and a scene without it stays silent.

#include "runtime/AudioSource.h"
#include "runtime/Component.h"
#include "runtime/Image.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

#include <string>

namespace gh {

class FloatingTextScr;
class Scene;
template <class T> class TypeBuilder;

class BattleFeedbackScr : public Component {
public:
    enum Cue { Build, Sell, Upgrade, EnemyDown, LifeLost, Victory, Defeat };

    Ref<AudioSource> buildSound;
    Ref<AudioSource> sellSound;
    Ref<AudioSource> upgradeSound;
    Ref<AudioSource> enemyDownSound;
    Ref<AudioSource> coinSound; // the bounty paid, softer than the shots
    Ref<AudioSource> lifeLostSound;
    Ref<AudioSource> victorySound;
    Ref<AudioSource> defeatSound;
    Ref<Image> lifeLostFlash;         // full-screen tint, shown and faded when a life is lost
    float flashSeconds = 0.5f;        // real seconds: the flash fades also under the defeat panel
    float flashAlpha = 0.45f;         // 0..1 at the flash's start
    TemplateRef enemyDownEffect;      // world object left where an enemy was destroyed
    float enemyDownGap = 0.06f;       // seconds: destructions closer together share one sound
    TemplateRef rewardEffect;         // world object with a FloatingTextScr: "+N" where an enemy was destroyed
    TemplateRef leakEffect;           // world object with a FloatingTextScr: "-1" where an enemy left the field
    float rewardMergeSeconds = 0.25f; // real seconds: a bounty this soon after the last one, near it,
    float rewardMergeDistance = 0.6f; // world units: adds to the last "+N" instead of stacking another
    int maxFloatingTexts = 24;        // at most this many at once; more are not shown

    /// Plays the cue's sound (and shows the flash of a lost life) on the scene's feedback.
    static void cue(Scene& scene, Cue what);
    /// An enemy destroyed at `at`, paying `bounty`: the burst, its bounty and the sounds.
    static void enemyDown(Scene& scene, Vec3 at, int bounty);
    /// An enemy left the field at `at` (its route's end): the lost life rises there.
    static void enemyLeft(Scene& scene, Vec3 at);

    void update() override;
    static void describe(TypeBuilder<BattleFeedbackScr>& t);

private:
    void play(Cue what);
    void showReward(Vec3 at, int bounty);
    FloatingTextScr* floatText(const TemplateRef& effect, Vec3 at, const std::string& text);

    float flashLeft_ = 0;
    double lastEnemyDown_ = -1;
    Ref<FloatingTextScr> lastReward_;
    int lastRewardAmount_ = 0;
    double lastRewardAt_ = -1; // unscaled seconds
};

} // namespace gh
