#pragma once
// The page of one level, opened from the small button on its level button: the level's number,
// name and idea in the game's language, whether it needs a hired response unit, Play, and
// "Open in editor", which opens a copy of the level's document in the level editor to learn
// from (the editor's draft becomes the copy; the player's saved levels stay as they are, and the
// copy is saved only under a name the player gives it). When the editor holds a board that no
// saved level keeps, the page asks first.

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

#include <string>

namespace gh {

template <class T> class TypeBuilder;

class LevelPageScr : public Component {
public:
    Ref<Label> titleText;     // "Level 7"
    Ref<Label> nameText;      // the level's name (its TextTranslator follows the language)
    Ref<Label> ideaText;      // what the level asks of the player (likewise)
    Ref<GameObject> unitLine; // shown for a level that needs a hired response unit
    Ref<GameObject> askPanel; // "the editor holds unsaved work: open this level in its place?"
    int level = 1;            // the level shown, from 1

    /// Shows the page of level `n` (the panel opens itself).
    void Open(int n);
    /// Loads the level's battle, as its level button does.
    void Play();
    /// Opens a copy of the level in the editor; asks first when the editor holds unsaved work.
    void OpenInEditor();
    /// The answer "yes" to the question: the copy replaces the editor's board.
    void ConfirmOpenInEditor();
    void CancelOpenInEditor();

    static void describe(TypeBuilder<LevelPageScr>& t);

private:
    [[nodiscard]] std::string levelName() const { return "level" + std::to_string(level); }
    void openCopy();
};

} // namespace gh
