#include "dialogue/TutorialManagerScr.h"

#include "battlefield/CellCursorScr.h"
#include "battlefield/LevelManager.h"
#include "dialogue/MonologScr.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TypeRegistry.h"
#include "towers/CellScr.h"

namespace gh {

void TutorialManagerScr::start() {
    findCell();
    // Must come before the sequence: with IndexToSpawn at 0 the first step switches the spawner
    // on, and switching it off afterwards would undo that.
    if (SpawnOfEnemy)
        SpawnOfEnemy->setActive(false);
    else
        log().error("TUTORIAL: " + logBracket() + " SpawnOfEnemy is not set; the enemies are not held back");
    startRoutine(DialogSequence());
}

void TutorialManagerScr::findCell() {
    // A cell set in the scene wins over the column and row. Both negative means that no cell is
    // wanted and passes silently, while column 3 with row -1 goes on and is logged as an error.
    if (cell || (cellColumn < 0 && cellRow < 0)) return;
    // The grid is built when its LevelManager starts, which comes first in scene order.
    auto* grid = scene().findFirst<LevelManager>();
    GameObject* found = nullptr;
    // The grid is indexed by row first, then column. The column is checked against the length of
    // its own row, so rows may differ in length.
    if (grid && cellRow >= 0 && cellColumn >= 0 && static_cast<size_t>(cellRow) < grid->allCells.size() &&
        static_cast<size_t>(cellColumn) < grid->allCells[static_cast<size_t>(cellRow)].size())
        found = grid->allCells[static_cast<size_t>(cellRow)][static_cast<size_t>(cellColumn)].get();
    if (auto* c = found ? found->getComponent<CellScr>() : nullptr)
        cell = found->refTo(c);
    else
        log().error("TUTORIAL: " + logBracket() + " no build cell at column " + std::to_string(cellColumn) + ", row " +
                    std::to_string(cellRow) + (grid ? "" : " (no LevelManager in the scene)") + "; no cell is highlighted");
}

Routine TutorialManagerScr::DialogSequence() {
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        stepAction(static_cast<int>(i));
        Deactivate();
        GameObject* shown = gameObject().child(i);
        if (!shown) co_return;
        shown->setActive(true);
        auto* monolog = shown->getComponent<MonologScr>();
        if (!monolog) {
            log().error("TUTORIAL: " + logBracket() + " child \"" + shown->name() + "\" has no MonologScr; the tutorial ends here");
            co_return;
        }
        _shown = shown->refTo(monolog);
        // Continue offers itself only where a press is what the message waits for; from the
        // spawn step on it is gone for good.
        if (ContBtn && !_released) ContBtn->setActive(monolog->EscapeType == MonologType::onClick);
        // A monologue removed while it is shown ends the tutorial where it stands. The test
        // reads the member: a capture with its own destructor inside a co_await expression is
        // destroyed twice by GCC 12.
        co_await waitUntil([this] { return !_shown || _shown->finished; });
        if (!_shown) co_return;
    }
    // Read to the end, the manager steps aside as a skip leaves it: with its object inactive,
    // droids that come from now on stand up again once beaten, as in any battle.
    _shown = nullptr;
    gameObject().setActive(false);
}

void TutorialManagerScr::stepAction(int step) {
    // Only the first action that matches, in this order, happens at a step.
    if (step == IndexToChangeColorTutorial) {
        removeShopObject();
        paintCell(TutorialCell);
        // The keyboard's and pads' highlight goes to the lit cell, for Enter to open it.
        if (auto* cursor = scene().findFirst<CellCursorScr>(); cursor && cell) cursor->Highlight(cell->gameObject());
    } else if (step == IndexToChangeColorDefault) {
        paintCell(DefaultCellColor);
    } else if (step == IndexToDeactiveTutorial) {
        if (TutorialParentUI) TutorialParentUI->setActive(false);
    } else if (step == IndexToSpawn) {
        if (SpawnOfEnemy) SpawnOfEnemy->setActive(true);
        if (ContBtn) ContBtn->setActive(false);
        _released = true;
    }
}

void TutorialManagerScr::paintCell(Color c) {
    if (!cell) {
        log().error("TUTORIAL: " + logBracket() + " cell is not set; no cell to colour");
        return;
    }
    // Both colours are needed: the sprite's is the one seen, and BaseColor is what
    // TutorialBubbleScr compares to tell whether the cell is lit. A cell without a sprite still
    // gets its BaseColor.
    cell->BaseColor = c;
    if (auto* sprite = cell->gameObject().getComponent<SpriteRenderer>()) sprite->color = c;
}

void TutorialManagerScr::removeShopObject() {
    // The highlight step and a skip both come here, so an object that is gone or already being
    // destroyed is left alone.
    if (ShopPrefToDestroy && !ShopPrefToDestroy->isDestroying()) scene().destroy(*ShopPrefToDestroy);
}

void TutorialManagerScr::Deactivate() {
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        gameObject().child(i)->setActive(false);
}

void TutorialManagerScr::Continue() {
    if (MonologScr* shown = _shown.get(); shown && gameObject().activeInHierarchy()) shown->Continue();
}

// Can follow any step, because repeating an action does no harm: the shop's removal is guarded,
// and the other calls only set an active state.
void TutorialManagerScr::SkipTutorial() {
    removeShopObject();
    if (SpawnOfEnemy) SpawnOfEnemy->setActive(true);
    if (TutorialParentUI) TutorialParentUI->setActive(false);
    // Hides the monologues and ends the sequence with this object's routines.
    gameObject().setActive(false);
}

void TutorialManagerScr::describe(TypeBuilder<TutorialManagerScr>& t) {
    t.field("SpawnOfEnemy", &TutorialManagerScr::SpawnOfEnemy)
        .field("ShopPrefToDestroy", &TutorialManagerScr::ShopPrefToDestroy)
        .field("TutorialParentUI", &TutorialManagerScr::TutorialParentUI)
        .field("ContBtn", &TutorialManagerScr::ContBtn)
        .field("cell", &TutorialManagerScr::cell)
        .field("cellColumn", &TutorialManagerScr::cellColumn)
        .field("cellRow", &TutorialManagerScr::cellRow)
        .field("IndexToSpawn", &TutorialManagerScr::IndexToSpawn)
        .field("IndexToChangeColorTutorial", &TutorialManagerScr::IndexToChangeColorTutorial)
        .field("IndexToChangeColorDefault", &TutorialManagerScr::IndexToChangeColorDefault)
        .field("IndexToDeactiveTutorial", &TutorialManagerScr::IndexToDeactiveTutorial)
        .field("TutorialCell", &TutorialManagerScr::TutorialCell)
        .field("DefaultCellColor", &TutorialManagerScr::DefaultCellColor)
        .field("TutorialType", &TutorialManagerScr::TutorialType)
        .method("SkipTutorial", &TutorialManagerScr::SkipTutorial)
        .method("Deactivate", &TutorialManagerScr::Deactivate)
        .method("Continue", &TutorialManagerScr::Continue)
        .method("DialogSequence", &TutorialManagerScr::DialogSequence);
}

} // namespace gh
