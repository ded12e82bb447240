#pragma once
// What the player hears and sees when the battle changes: sounds for building, selling and
// upgrading, for a destroyed enemy, a lost life, victory and defeat; a red flash over the
// screen when a life is lost; a short burst where an enemy was destroyed. One per battle UI;
// the game's components cue it through cue() and enemyDown(), and a scene without it stays
// silent.

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Resources.h"

namespace gh {

class Scene;
template <class T> class TypeBuilder;

class BattleFeedbackScr : public Component {
public:
    enum Cue { Build, Sell, Upgrade, EnemyDown, LifeLost, Victory, Defeat };

    Ref<AudioSource> buildSound;
    Ref<AudioSource> sellSound;
    Ref<AudioSource> upgradeSound;
    Ref<AudioSource> enemyDownSound;
    Ref<AudioSource> lifeLostSound;
    Ref<AudioSource> victorySound;
    Ref<AudioSource> defeatSound;
    Ref<Image> lifeLostFlash;    // full-screen tint, shown and faded when a life is lost
    float flashSeconds = 0.5f;   // real seconds: the flash fades also under the defeat panel
    float flashAlpha = 0.45f;    // 0..1 at the flash's start
    TemplateRef enemyDownEffect; // world object left where an enemy was destroyed
    float enemyDownGap = 0.06f;  // seconds: destructions closer together share one sound

    /// Plays the cue's sound (and shows the flash of a lost life) on the scene's feedback.
    static void cue(Scene& scene, Cue what);
    /// The burst and the sound of an enemy destroyed at `at`.
    static void enemyDown(Scene& scene, Vec3 at);

    void update() override;
    static void describe(TypeBuilder<BattleFeedbackScr>& t);

private:
    void play(Cue what);
    float flashLeft_ = 0;
    double lastEnemyDown_ = -1;
};

} // namespace gh
