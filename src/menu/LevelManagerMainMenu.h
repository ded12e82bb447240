#pragma once
// The main menu: level buttons unlocked from the stored progress, the lobby money, level
// loading (the levels with undying droids only with a hired response unit), web links, quit and
// progress reset.

#include "runtime/Button.h"
#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace gh {

class Prefs;

class LevelManagerMainMenu : public Component {
public:
    /// The lobby money, shared by the whole program for the length of a run.
    static inline int moneyInLobby = 0;
    /// A level that a battle's "Next" asked for and that the menu must vet first (a level with
    /// droids, and no hired unit): the next menu start runs it through LoadLevel, which shows the
    /// hire panel. Empty when nothing is asked.
    static inline std::string levelAskedFor;

    /// Takes the stored lobby money ("MonInLob") into `moneyInLobby`, keeping the run's value
    /// when none is stored. The menu does it at its start and a battle before it pays, so a
    /// run that went straight into a battle pays on top of the stored money.
    static void readStoredMoney(Prefs& prefs);

    /// The campaign levels whose waves bring undying droids, which only a response unit can
    /// finish; a test holds this list to the shipped battle scenes.
    static constexpr std::array<const char*, 3> kDroidLevels{"level6", "level10", "level12"};
    [[nodiscard]] static bool sendsDroids(const std::string& levelName);
    /// The level cannot be won without a hired response unit, and none is hired.
    [[nodiscard]] static bool needsHiredUnit(const std::string& levelName, Prefs& prefs);

    int levelUnLock = 0;
    std::vector<Ref<Button>> buttons; // level buttons; button k opens build index k + 1
    Ref<Label> moneyInLobbyText;
    Ref<GameObject> _buyMTFPanel;

    // The developer's pages (http or https), opened in the system browser.
    std::string youTubeUrl;
    std::string vkUrl;
    std::string vkSuggestIdeaUrl;
    std::string supportUrl;
    std::string fanCommunityUrl;

    void start() override;
    void update() override;
    void LoadLevel(const std::string& levelName);
    void YTurl();
    void VKurl();
    void VKsuggestIdea();
    void Support();
    void ERFfVRK();
    void QuitGame();
    void DeleteSaves();
    /// Reads the stored progress again and locks or unlocks the level buttons to match (the
    /// reset's confirmation calls it, so the player sees the reset at once).
    void RefreshLevels();

    static void describe(TypeBuilder<LevelManagerMainMenu>& t);

private:
    void openPage(const std::string& url, const char* what);
};

} // namespace gh
