#pragma once
// The editor's draft in play: the board, the level settings and the waves are written to the
// draft as the player edits (at most once a second, and when the editor is left), and laid out
// again whenever the editor opens: after a battle of the board, a crash or a kill alike. An
// editor battle is restarted and ended here: Restart plays the same level again, Menu goes back
// to the editor with the board on it.
//
// Opening a level in the editor is one call, `open()`: the level becomes the draft and the
// editor scene loads with it (the shelf's Load, New and Paste code go through it, and so can
// any other screen that hands the editor a level). `visit()` plays a level from outside
// (`--level`, a check, a replay of one) in the editor scene without touching the player's draft.

#include "editor/EditorDraft.h"
#include "editor/LevelBoard.h"
#include "runtime/Button.h"
#include "runtime/Component.h"
#include "runtime/Ref.h"

#include <optional>
#include <string>

namespace gh {

class Engine;
class Prefs;
class PlayerLevelsScr;
template <class T> class TypeBuilder;

class LevelDraftScr : public Component {
public:
    Ref<GameObject> ClearPanel; // asks before the board is cleared: Restart opens it before the launch
    Ref<Button> HandOverButton; // the level settings' Next: pressed again when a draft comes back on the wave panel
    float SaveEvery = 1;        // seconds, at least, between two writes of the draft

    /// In a battle of the board: the same battle again. Before it: asks to clear the board.
    void Restart();
    /// In a battle of the board: back to the editor with the board. Otherwise the main menu.
    void Menu();
    /// Writes the draft now if the board changed (scripts; the editor writes by itself).
    void SaveDraft();

    /// Makes `level` the draft (saved on the shelf under `savedAs`, or "") and opens the editor
    /// with it at the end of the frame; with no level, an empty board with the scene's settings.
    /// The draft it replaces is gone: ask `hasUnsavedWork` first.
    static void open(Engine& engine, std::optional<LevelDocument> level, const std::string& savedAs = "");
    /// The next editor scene plays `level` from outside: its first frame lays the level out and
    /// launches it, and the player's draft is neither laid out nor written over.
    static void visit(LevelDocument level);
    /// The stored draft holds work that no saved level keeps.
    [[nodiscard]] static bool hasUnsavedWork(const Prefs& prefs);

    /// The board in this scene holds work that no saved level keeps (nothing to lose on an
    /// empty board, or on one that is its saved level as it was saved).
    [[nodiscard]] bool hasUnsavedChanges();
    /// The shelf saved the board under this key.
    void savedAs(const std::string& key);
    /// The battle of the board is launched with this level, `wave` the wave panel's wave (-1:
    /// the level settings): the draft is written so and kept so until the battle ends.
    void launching(const LevelDocument& level, int wave);
    /// The same, with the board as it stands.
    void launching();
    [[nodiscard]] bool isVisiting() const { return visiting_; }

    void update() override;
    void onDestroy() override;
    static void describe(TypeBuilder<LevelDraftScr>& t);

private:
    [[nodiscard]] LevelBoard& board();
    [[nodiscard]] PlayerLevelsScr* shelf() const;
    [[nodiscard]] EditorDraft capture();
    void restore();
    /// Writes the draft when it differs from what was written last.
    void write(const EditorDraft& draft);
    /// The board is the player's to edit, and this scene's to keep.
    [[nodiscard]] bool keepsDraft() const;
    /// Looks at the board now and then; writes it when it changed and the last write is old enough.
    void keep();

    std::optional<LevelBoard> board_;
    std::string savedAs_;
    std::string written_; // the draft's text as last written or read
    bool restored_ = false;
    bool launched_ = false; // the battle runs: the board is not the player's to edit
    bool visiting_ = false;
    bool leaving_ = false; // another level is opened: this board is not written again
    bool writeFailed_ = false;
    int reopenWave_ = -1; // the wave to show once the wave panel has started
    double lastLook_ = -1e9, lastWrite_ = -1e9;

    static inline std::optional<LevelDocument> visit_;
    static inline bool launchOnOpen_ = false;
};

} // namespace gh
