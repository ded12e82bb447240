#pragma once
// The main menu: level buttons unlocked from the stored progress, the lobby money, level
// loading (level 6 only with a hired response unit), web links, quit and progress reset.

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Label.h"
#include "platform/Ref.h"

#include <string>
#include <vector>

namespace gh {

class LevelManagerMainMenu : public Component {
public:
    /// The lobby money, shared by the whole program for the length of a run.
    static inline int moneyInLobby = 0;

    int levelUnLock = 0;
    std::vector<Ref<Button>> buttons;
    Ref<Label> moneyInLobbyText;
    Ref<GameObject> _buyMTFPanel;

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

    static void describe(TypeBuilder<LevelManagerMainMenu>& t);
};

} // namespace gh
