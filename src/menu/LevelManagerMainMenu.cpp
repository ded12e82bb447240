/*
 * Turns the stored progress into pressable level buttons and guards the way into a battle. At the
 * start the lobby money is read, then the buttons are set, and last a level left in levelAskedFor
 * is run through LoadLevel, so such a request meets the same hired-unit check as a direct call.
 * LoadLevel either loads the scene or stops at the hire panel. The money is a static that other
 * menu code reads too, and the label copies it every frame.
 */
#include "menu/LevelManagerMainMenu.h"

#include "core/PrefKeys.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>
#include <utility>

namespace gh {

void LevelManagerMainMenu::start() {
    readStoredMoney(prefs());
    RefreshLevels();
    // The request is emptied before LoadLevel runs, so it is used up even when the hire panel
    // stops it, and the next menu start does not repeat it.
    if (!levelAskedFor.empty()) LoadLevel(std::exchange(levelAskedFor, std::string()));
}

void LevelManagerMainMenu::readStoredMoney(Prefs& prefs) {
    // The stored lobby money takes precedence; without it the money of this run stays.
    moneyInLobby = prefs.getInt(PrefKeys::MoneyInLobby, moneyInLobby);
}

bool LevelManagerMainMenu::sendsDroids(const std::string& levelName) {
    // Compares whole names by content: "level1" does not match "level10".
    return std::find(kDroidLevels.begin(), kDroidLevels.end(), levelName) != kDroidLevels.end();
}

bool LevelManagerMainMenu::needsHiredUnit(const std::string& levelName, Prefs& prefs) {
    // An undying droid can only be finished by a response unit.
    return sendsDroids(levelName) && prefs.getInt(PrefKeys::CountOfBarrels, 0) == 0;
}

void LevelManagerMainMenu::RefreshLevels() {
    // Without a stored count a new player gets level 1. All buttons are closed first, so a count
    // that went down, as after a reset, closes levels again. A count of 3 leaves buttons 0 to 2
    // pressable.
    levelUnLock = prefs().getInt(PrefKeys::Levels, 1);
    for (auto& b : buttons)
        if (b) b->interactable = false;
    // Level 1 stays open even when the stored count is damaged (0 or below).
    size_t open = static_cast<size_t>(std::max(levelUnLock, 1));
    // The second bound covers a count larger than the button list. An empty slot is skipped but
    // keeps its index, so the buttons after it still match their levels.
    for (size_t i = 0; i < open && i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->interactable = true;
}

void LevelManagerMainMenu::update() {
    if (moneyInLobbyText) moneyInLobbyText->text = std::to_string(moneyInLobby) + "$";
}

void LevelManagerMainMenu::LoadLevel(const std::string& levelName) {
    // Checked at each call, so a unit hired since the last try counts at once.
    if (needsHiredUnit(levelName, prefs())) {
        if (_buyMTFPanel)
            _buyMTFPanel->setActive(true);
        else
            log().error("MENU: " + logBracket() + " " + levelName + " needs a hired unit, and no hire panel is set to say so");
        return;
    }
    engine().loadScene(levelName);
}

void LevelManagerMainMenu::openPage(const std::string& url, const char* what) {
    if (url.empty()) {
        log().error("MENU: " + logBracket() + " no address set for " + what);
        return;
    }
    engine().openUrl(url);
}

void LevelManagerMainMenu::YTurl() { openPage(youTubeUrl, "the video channel"); }
void LevelManagerMainMenu::VKurl() { openPage(vkUrl, "the devlog"); }
void LevelManagerMainMenu::VKsuggestIdea() { openPage(vkSuggestIdeaUrl, "the ideas topic"); }
void LevelManagerMainMenu::Support() { openPage(supportUrl, "the donation page"); }
void LevelManagerMainMenu::ERFfVRK() { openPage(fanCommunityUrl, "the fan community"); }

void LevelManagerMainMenu::QuitGame() { engine().quit(); }

// Removes just the unlock count; other keys stay. levelUnLock and the buttons keep their old state
// until RefreshLevels reads the default of 1.
void LevelManagerMainMenu::DeleteSaves() { prefs().deleteKey(PrefKeys::Levels); }

void LevelManagerMainMenu::describe(TypeBuilder<LevelManagerMainMenu>& t) {
    t.field("levelUnLock", &LevelManagerMainMenu::levelUnLock)
        .field("buttons", &LevelManagerMainMenu::buttons)
        .staticField("moneyInLobby", &LevelManagerMainMenu::moneyInLobby)
        .field("moneyInLobbyText", &LevelManagerMainMenu::moneyInLobbyText)
        .field("_buyMTFPanel", &LevelManagerMainMenu::_buyMTFPanel)
        .field("youTubeUrl", &LevelManagerMainMenu::youTubeUrl)
        .field("vkUrl", &LevelManagerMainMenu::vkUrl)
        .field("vkSuggestIdeaUrl", &LevelManagerMainMenu::vkSuggestIdeaUrl)
        .field("supportUrl", &LevelManagerMainMenu::supportUrl)
        .field("fanCommunityUrl", &LevelManagerMainMenu::fanCommunityUrl)
        .method("LoadLevel", &LevelManagerMainMenu::LoadLevel)
        .method("YTurl", &LevelManagerMainMenu::YTurl)
        .method("VKurl", &LevelManagerMainMenu::VKurl)
        .method("VKsuggestIdea", &LevelManagerMainMenu::VKsuggestIdea)
        .method("Support", &LevelManagerMainMenu::Support)
        .method("ERFfVRK", &LevelManagerMainMenu::ERFfVRK)
        .method("QuitGame", &LevelManagerMainMenu::QuitGame)
        .method("DeleteSaves", &LevelManagerMainMenu::DeleteSaves)
        .method("RefreshLevels", &LevelManagerMainMenu::RefreshLevels);
}

} // namespace gh
