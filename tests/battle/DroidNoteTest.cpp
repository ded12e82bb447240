// The next-wave preview before a wave with undying droids says that only the response unit
// finishes them, in the card it otherwise shows for a pointed-at group; a wave without droids
// shows no card.

#include "battle/NextWavePreviewScr.h"
#include "enemies/EnemySpawnScr.h"
#include "localisation/LangsList.h"
#include "runtime/GameObject.h"
#include "runtime/Label.h"
#include "runtime/Scene.h"
#include "support/HeadlessFixture.h"

#include <string>

namespace gh {
namespace {

class DroidNoteTest : public test::HeadlessFixture {
protected:
    void TearDown() override { LangsList::currLang = Language::English; }

    /// The level's preview, given a card of its own (the battle UI's may still be laid out).
    NextWavePreviewScr& preview(const std::string& level) {
        EXPECT_TRUE(engine.loadSceneNow(level));
        auto* p = scene().findFirst<NextWavePreviewScr>(true);
        GameObject& card = scene().createObject("DroidCard", scene().findByPath("Canvas"));
        card_ = &card;
        text_ = &card.addComponent<Label>();
        p->infoPanel = card.ref();
        p->infoText = card.refTo(text_);
        frames(1);
        return *p;
    }

    GameObject* card_ = nullptr;
    Label* text_ = nullptr;
};

TEST_F(DroidNoteTest, AWaveWithDroidsSaysOnlyTheUnitFinishesThemUntilAGroupIsPointedAt) {
    NextWavePreviewScr& p = preview("level10"); // its first wave: two droids and their escort
    ASSERT_TRUE(card_->activeSelf());
    EXPECT_EQ(text_->text, "Undying droids! Only your response unit finishes them: press Send when one is down.");

    p.ShowEnemyInfo(1);
    frames(1);
    EXPECT_EQ(text_->text.rfind("VRK-", 0), 0u) << text_->text;
    p.HideEnemyInfo();
    frames(1);
    EXPECT_TRUE(card_->activeSelf()) << "the note comes back";
    EXPECT_EQ(text_->text.rfind("Undying droids!", 0), 0u);

    // Once the wave is under way the preview and its card go.
    auto* spawner = scene().findFirst<EnemySpawnScr>();
    spawner->countDown = 0;
    frames(2);
    EXPECT_FALSE(card_->activeSelf());
}

TEST_F(DroidNoteTest, TheNoteSpeaksRussianAndAWaveWithoutDroidsShowsNoCard) {
    prefs.setString("Language", "Russian");
    preview("level12");
    EXPECT_TRUE(card_->activeSelf());
    EXPECT_EQ(text_->text.rfind("Неубиваемые дроиды!", 0), 0u) << text_->text;

    preview("level7");
    EXPECT_FALSE(card_->activeSelf());
}

} // namespace
} // namespace gh
