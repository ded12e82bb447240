// The tutorial sequencer: monologues shown one at a time in child order, the step actions at
// their indices (the first that matches only), the enemies held back until their step,
// Continue offered where a message waits for it, the end that steps aside as a skip does, and
// the skip button.

#include "DialogueFixture.h"

#include "dialogue/TutorialBubbleScr.h"
#include "dialogue/TutorialManagerScr.h"
#include "enemies/UndyingDroid.h"
#include "runtime/RectTransform.h"
#include "runtime/SpriteRenderer.h"
#include "towers/CellScr.h"

namespace gh::test {
namespace {

// The tests play a five-step tutorial whose monologues are children of the manager and end on a
// press, so the test sets the pace. The constructor puts one action on each of steps 1 to 4, and a
// test may change those indices before its first frame starts the sequence. From there the cycle
// is showUntilTyped(i), checks, press(), which brings up step i + 1. Results are read from the
// objects the manager acts on: the spawner, shop hint, tutorial UI, continue button and cell.
constexpr Color kHighlight{1, 0.8f, 0.2f, 1};
constexpr Color kDefault{1, 1, 1, 1};
// Differs from both painted colours, so a cell that was never painted can be told from one set
// back to the default.
constexpr Color kStart{0.5f, 0.5f, 0.5f, 1};

class TutorialTest : public DialogueFixture {
protected:
    TutorialTest() {
        // Held as Refs because the tutorial destroys the shop object: its Ref then tests false,
        // where a plain pointer would dangle.
        spawner = scene().createObject("EnemySpawner").ref();
        shop = scene().createObject("ShopHint").ref();
        ui = scene().createObject("TutorialUI").ref();
        cont = scene().createObject("Continue", ui.get()).ref();
        auto& cellObject = scene().createObject("Cell");
        sprite = &cellObject.addComponent<SpriteRenderer>();
        sprite->color = kStart;
        cell = &cellObject.addComponent<CellScr>();
        // Sprite and BaseColor start equal, so a later comparison shows whether a step changed
        // both.
        cell->BaseColor = kStart;
        auto& o = scene().createObject("TutorialManager");
        tutorial = &o.addComponent<TutorialManagerScr>();
        tutorial->SpawnOfEnemy = spawner;
        tutorial->ShopPrefToDestroy = shop;
        tutorial->TutorialParentUI = ui;
        tutorial->ContBtn = cont;
        tutorial->cell = cellObject.refTo(cell);
        tutorial->TutorialCell = kHighlight;
        tutorial->DefaultCellColor = kDefault;
        tutorial->IndexToChangeColorTutorial = 1;
        tutorial->IndexToChangeColorDefault = 2;
        tutorial->IndexToSpawn = 3;
        tutorial->IndexToDeactiveTutorial = 4;
        // Creation order is child order, and so step order. They are made inactive, leaving it to
        // the manager to show each one.
        for (int i = 0; i < 5; ++i)
            monologs.push_back(&monolog("Step " + std::to_string(i), MonologType::onClick, &o));
    }

    /// Runs frames until monologue `i` is the one shown and has typed its text.
    void showUntilTyped(size_t i) {
        for (int f = 0; f < 600 && !(monologs[i]->gameObject().activeInHierarchy() && label->text == "Step " + std::to_string(i)); ++f)
            frames(1);
        ASSERT_TRUE(monologs[i]->gameObject().activeInHierarchy()) << "monologue " << i << " never showed";
        frames(6);
    }
    /// A press on Continue (or the bubble).
    void press() {
        tutorial->Continue();
        frames(2);
    }
    int shownCount() {
        int n = 0;
        for (auto* m : monologs)
            n += m->gameObject().activeInHierarchy() ? 1 : 0;
        return n;
    }

    Ref<GameObject> spawner, shop, ui, cont;
    SpriteRenderer* sprite = nullptr;
    CellScr* cell = nullptr;
    TutorialManagerScr* tutorial = nullptr;
    std::vector<MonologScr*> monologs;
};

TEST_F(TutorialTest, FiveMonologuesHoldTheEnemiesUntilTheFourthAndPaintTheCellOnTheirSteps) {
    frames(1);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        showUntilTyped(i);
        EXPECT_EQ(shownCount(), 1);
        EXPECT_EQ(spawner->activeSelf(), i >= 3);
        EXPECT_EQ(cont->activeSelf(), i < 3);
        EXPECT_EQ(static_cast<bool>(shop), i < 1);
        EXPECT_EQ(sprite->color, i == 0 ? kStart : i == 1 ? kHighlight : kDefault);
        EXPECT_EQ(cell->BaseColor, sprite->color);
        EXPECT_EQ(ui->activeSelf(), i < 4);
        press();
    }
    // Read to its end, the tutorial steps aside as a skip leaves it: a droid that comes now
    // follows the battle's own rules and stands up again once beaten.
    frames(10);
    EXPECT_TRUE(monologs[4]->finished);
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
    EXPECT_EQ(shownCount(), 0);
    auto& droid = scene().createObject("Droid").addComponent<UndyingDroid>();
    frames(1);
    EXPECT_FALSE(droid.IsTutorial);
}

TEST_F(TutorialTest, ContinueShowsOnlyWhileTheMessageWaitsForIt) {
    monologs[1]->EscapeType = MonologType::towerBought;
    frames(1);
    showUntilTyped(0);
    EXPECT_TRUE(cont->activeSelf());
    press();
    showUntilTyped(1);
    EXPECT_FALSE(cont->activeSelf());
    for (int i = 0; i < 3; ++i)
        press();
    frames(60);
    EXPECT_TRUE(monologs[1]->gameObject().activeSelf()) << "a press does not do the act it asks for";
    EXPECT_FALSE(monologs[1]->finished);
}

TEST_F(TutorialTest, OnlyTheFirstMatchingActionHappensAtAStepAndAnIndexPastTheEndNever) {
    tutorial->IndexToChangeColorTutorial = 1;
    tutorial->IndexToSpawn = 1;              // loses to the colour at step 1
    tutorial->IndexToChangeColorDefault = 5; // one past the last child
    tutorial->IndexToDeactiveTutorial = 9;
    frames(1);
    for (size_t i = 0; i < 5; ++i) {
        showUntilTyped(i);
        press();
    }
    frames(10);
    ASSERT_TRUE(monologs[4]->finished);
    EXPECT_FALSE(spawner->activeSelf()); // only a skip lets these enemies come
    EXPECT_EQ(sprite->color, kHighlight);
    EXPECT_TRUE(ui->activeSelf());

    tutorial->SkipTutorial();
    frames(1);
    EXPECT_TRUE(spawner->activeSelf());
}

TEST_F(TutorialTest, SkipDuringTheSecondMonologueLetsTheEnemiesComeAndKeepsTheCellColour) {
    frames(1);
    showUntilTyped(0);
    press();
    showUntilTyped(1);
    ASSERT_EQ(sprite->color, kHighlight);
    tutorial->SkipTutorial();
    frames(1);
    EXPECT_TRUE(spawner->activeSelf());
    EXPECT_FALSE(ui->activeSelf());
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
    EXPECT_EQ(shownCount(), 0);
    EXPECT_EQ(sprite->color, kHighlight);
    EXPECT_EQ(cell->BaseColor, kHighlight);
    // The sequence has stopped: nothing more happens, whatever the player does.
    for (int i = 0; i < 5; ++i)
        press();
    frames(120);
    // Checks the object's own flag: under the inactive manager activeInHierarchy would be false in
    // any case and prove nothing.
    EXPECT_FALSE(monologs[2]->gameObject().activeSelf());
    EXPECT_EQ(sprite->color, kHighlight);
}

TEST_F(TutorialTest, SkipBeforeTheHighlightRemovesTheShopObject) {
    frames(1);
    tutorial->SkipTutorial();
    frames(1);
    // The shop object normally goes at step 1; here only step 0 was reached, so the skip itself
    // removed it.
    EXPECT_FALSE(shop);
    EXPECT_EQ(sprite->color, kStart);
}

TEST_F(TutorialTest, ChildWithoutAMonologueEndsTheSequenceWithALogLine) {
    auto& stray = scene().createObject("Picture", &tutorial->gameObject());
    // Index 1 puts the stray child between "Step 0" and "Step 1", so it is the next one after the
    // first press.
    stray.setSiblingIndex(1);
    frames(1);
    showUntilTyped(0);
    press();
    frames(5);
    EXPECT_TRUE(stray.activeSelf());
    EXPECT_TRUE(logged("TUTORIAL: [Test / TutorialManager] child \"Picture\" has no MonologScr; the tutorial ends here"));
}

using TutorialBubbleTest = DialogueFixture;

TEST_F(TutorialBubbleTest, BubbleThatIsNotAtAnEdgeStaysWhereItIsAndSaysWhy) {
    auto& bubble = scene().createObject("Speech");
    auto& rect = bubble.addComponent<RectTransform>();
    rect.anchoredPosition = {10, 20};
    bubble.addComponent<TutorialBubbleScr>();
    frames(3);
    EXPECT_EQ(rect.anchorMin, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rect.anchoredPosition, (Vec2{10, 20}));
    EXPECT_TRUE(logged("TUTORIAL: [Test / Speech] the bubble is not anchored at the left of the top or bottom edge; it stays where it is"));
}

} // namespace
} // namespace gh::test
