#pragma once
// The editor's level shelf: save the board under a name, list the saved levels with Load and
// Delete, start anew, copy the level as a share code and paste one, play the board at once,
// and check it with the built-in player in a separate headless run of the game, which reports
// back while the editor goes on.

#include "editor/LevelDocument.h"
#include "editor/LevelStore.h"
#include "editor/RouteCheck.h"
#include "localisation/TextTranslator.h"
#include "runtime/ChildProcess.h"
#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gh {

class ScrollList;
class TextInput;
template <class T> class TypeBuilder;

class PlayerLevelsScr : public Component {
public:
    Ref<TextInput> NameField;                 // the name to save under
    Ref<Label> StatusText;                    // what the last operation did
    Ref<GameObject> ListParent;               // the saved levels' rows are built under it (with a ScrollList)
    TemplateRef RowTemplate;                  // a row: "Name" and "Size" labels, "Load" and "Delete" buttons
    Ref<GameObject> EmptyText;                // shown while no level is saved
    std::vector<std::string> NamePlaceholder; // the name field's hint in English and Russian
    int MaxRows = 9;                          // rows shown when the list has no ScrollList
    Ref<TextTranslator> CopyLabel;            // "Copy code", or "Copy link" where levels are shared as links
    Ref<GameObject> ConfirmPanel;             // asks before a file is replaced or deleted
    Ref<Label> ConfirmText;
    std::string LevelName; // the name when there is no NameField (scripts)

    /// The program started for a check; the running game's own file when empty.
    static inline std::string CheckProgram;

    void Save();
    void SaveAs(const std::string& name);
    void Load(const std::string& key);
    void Delete(const std::string& key);
    void ConfirmYes();
    void ConfirmNo();
    /// An empty board with the scene's own settings.
    void New();
    void CopyCode();
    void PasteCode();
    void LoadCode(const std::string& code);
    /// Launches the battle of the board as it stands.
    void PlayLevel();
    void CheckLevel();
    /// Waits for a running check to end (for scripts; the editor never waits).
    void WaitForCheck();
    void RefreshList();

    [[nodiscard]] bool isChecking() const { return check_ != nullptr; }
    /// The name the board would be saved under: the name field's text, tidied.
    [[nodiscard]] std::string levelName() const;
    /// The name field shows the board's name (a level laid out anew).
    void showName(const std::string& name);

    void start() override;
    void update() override;
    void onDestroy() override;
    static void describe(TypeBuilder<PlayerLevelsScr>& t);

private:
    enum class Ask { Nothing, Replace, Delete, Discard };
    /// A level to open once the player has agreed to lose the board's unsaved changes.
    struct Opening {
        std::optional<LevelDocument> level; // none: an empty board
        std::string savedAs;
        std::string english, russian; // what the shelf says once it is open
    };
    [[nodiscard]] bool russian() const;
    void status(const std::string& english, const std::string& russian);
    void fail(const std::string& english, const std::string& russian, const std::string& why);
    void ask(Ask what, const std::string& key, const std::string& english, const std::string& russian);
    void write(const LevelDocument& level);
    /// Opens the level in the editor, after asking when the board has unsaved changes.
    void openAsking(Opening opening, const std::string& english, const std::string& russian);
    /// Rebuilds the editor scene with this level on its board.
    void reloadWith(Opening opening);
    [[nodiscard]] ScrollList* scroll() const;
    void buildRows();
    /// Scrolls the list to the row of this level.
    void showLevel(const std::string& key);
    void pollCheck();
    void finishCheck();

    std::vector<SavedLevel> levels_; // as listed by the last RefreshList
    int shownFrom_ = 0;              // the first of them that has a row
    Ask asking_ = Ask::Nothing;
    std::string askedKey_;
    std::optional<LevelDocument> toSave_;
    std::optional<Opening> toOpen_;
    /// The running check; a clone of the component starts without one.
    struct Check : std::unique_ptr<ChildProcess> {
        Check() = default;
        Check(const Check&) : std::unique_ptr<ChildProcess>() {}
        Check& operator=(std::unique_ptr<ChildProcess> p) {
            std::unique_ptr<ChildProcess>::operator=(std::move(p));
            return *this;
        }
    };
    Check check_;
    int checkWaves_ = 0;
    std::vector<RouteLeak> checkLeaks_; // where the checked level leaves the road
    bool leaving_ = false;              // a reload of the scene is on its way

    /// A message to show once the editor scene is loaded anew.
    static inline std::optional<std::pair<std::string, std::string>> pendingStatus_;
};

} // namespace gh
