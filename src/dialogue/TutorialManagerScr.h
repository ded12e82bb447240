#pragma once
// Drives a level's tutorial: the monologues are the children of this object, shown one at a
// time in child order while the enemies are held back. At set steps the pointed-at build cell
// takes the highlight colour and gives it back, the tutorial's shop object is removed, its UI
// hidden and the enemies let loose. Continue shows while the message waits for it. Once the
// last message has ended the manager steps aside as a skip leaves it (its object inactive), so
// the battle goes on under its usual rules: only droids that came during the lesson stay down.
// The skip button ends it all at once.

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

namespace gh {

class CellScr;
class MonologScr;
template <class T> class TypeBuilder;

/// The level a tutorial belongs to; both run the same steps.
namespace WhichLevel {
enum : int { level1 = 0, level6 = 1 };
}

class TutorialManagerScr : public Component {
public:
    Ref<GameObject> SpawnOfEnemy;      // the spawner's object, inactive while the tutorial holds the enemies
    Ref<GameObject> ShopPrefToDestroy; // removed at the highlight step or on skip
    Ref<GameObject> TutorialParentUI;  // the tutorial's own UI, hidden at the hiding step or on skip
    Ref<GameObject> ContBtn;           // the continue button, hidden when the enemies come
    Ref<CellScr> cell;                 // the build cell the tutorial points at
    // Where the grid is built at run time: the cell of this column and row of the scene's
    // LevelManager, taken when the tutorial starts if `cell` is not set (-1: none).
    int cellColumn = -1;
    int cellRow = -1;
    // Steps (child indices, from 0) at which each action happens; one past the children: never.
    int IndexToSpawn = 0;
    int IndexToChangeColorTutorial = 0;
    int IndexToChangeColorDefault = 0;
    int IndexToDeactiveTutorial = 0;
    Color TutorialCell{1, 0.85f, 0.3f, 1};
    Color DefaultCellColor{1, 1, 1, 1};
    int TutorialType = WhichLevel::level1;

    void start() override;
    /// Bound to the skip button: enemies come, the tutorial's UI and monologues go.
    void SkipTutorial();
    /// Hides every monologue.
    void Deactivate();
    /// Bound to Continue and to a press on the bubble: passed to the monologue shown.
    void Continue();
    Routine DialogSequence();

    static void describe(TypeBuilder<TutorialManagerScr>& t);

private:
    void findCell();
    void stepAction(int step);
    void paintCell(Color c);
    void removeShopObject();

    Ref<MonologScr> _shown; // the monologue of the current step
    bool _released = false; // the spawn step has let the enemies loose
};

} // namespace gh
