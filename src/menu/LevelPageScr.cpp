/*
 * Fills the page of one level and leads from it to the battle or the editor. Open() stores the
 * level number, and the scene name and the document path are both built from it later. Play()
 * hands the level to the menu's LoadLevel, which does the hired-unit check. The way to the editor
 * ends in openCopy(), either directly or after a yes to the question in askPanel.
 */
#include "menu/LevelPageScr.h"

#include "editor/LevelDocument.h"
#include "editor/LevelDraftScr.h"
#include "localisation/LangsList.h"
#include "localisation/TextTranslator.h"
#include "menu/LevelManagerMainMenu.h"
#include "menu/MenuPanelScr.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Resources.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

namespace gh {

namespace {

/// A label that shows the phrase of `key` and follows the language from now on.
void translate(Label* label, const std::string& key) {
    if (!label) return;
    // The new key is stored in the translator, so its later translations use this level's phrase
    // too. A label without a translator gets the word just once, here.
    if (auto* t = label->gameObject().getComponent<TextTranslator>()) {
        t->key = key;
        t->ReTranslate();
    } else {
        label->text = LangsList::GetWord(key);
    }
}

void setActive(const Ref<GameObject>& o, bool active) {
    if (o) o->setActive(active);
}

} // namespace

void LevelPageScr::Open(int n) {
    // Set first, because levelName() below builds the scene name from it.
    level = n;
    if (Label* l = titleText.get()) {
        // The plain word stands in when the dictionary has no entry for the title.
        const std::string word = LangsList::dictionary.contains("level_page_title") ? LangsList::GetWord("level_page_title") : "Level";
        l->text = word + " " + std::to_string(n);
    }
    translate(nameText.get(), "level" + std::to_string(n) + "_name");
    translate(ideaText.get(), "level" + std::to_string(n) + "_idea");
    setActive(unitLine, LevelManagerMainMenu::sendsDroids(levelName()));
    // Hides a question left unanswered when the page was last shown.
    setActive(askPanel, false);
    // Opening through the panel records the frame, which is how Escape finds the panel opened
    // last; plain activation is for a page without that component.
    if (auto* panel = gameObject().getComponent<MenuPanelScr>())
        panel->Open();
    else
        gameObject().setActive(true);
}

void LevelPageScr::Play() {
    auto* menu = scene().findFirst<LevelManagerMainMenu>();
    if (!menu) {
        log().error("MENU: " + logBracket() + " no LevelManagerMainMenu in the scene to load " + levelName());
        return;
    }
    // Hidden before the load, because LoadLevel may show the hire panel instead of leaving the
    // menu. With no menu found, the return above keeps the page open.
    gameObject().setActive(false);
    menu->LoadLevel(levelName());
}

void LevelPageScr::OpenInEditor() {
    // Nothing is opened yet in this case; ConfirmOpenInEditor goes on without asking again.
    if (LevelDraftScr::hasUnsavedWork(prefs())) {
        setActive(askPanel, true);
        return;
    }
    openCopy();
}

void LevelPageScr::ConfirmOpenInEditor() {
    setActive(askPanel, false);
    openCopy();
}

void LevelPageScr::CancelOpenInEditor() { setActive(askPanel, false); }

void LevelPageScr::openCopy() {
    const std::string path = "Levels/Level" + std::to_string(level);
    const std::optional<std::string> text = resources().loadText(path);
    // A missing document and one that fails to parse both end as an error here, so the draft is
    // touched only after a good read.
    Result<LevelDocument> read = text ? parseLevelDocument(*text) : Error{"no such level document"};
    if (!read) {
        log().error("MENU: " + logBracket() + " " + path + " cannot be opened in the editor: " + read.error());
        return;
    }
    // Saved under no name: a copy, never the saved level of the same name.
    LevelDraftScr::open(engine(), std::move(*read), "");
}

void LevelPageScr::describe(TypeBuilder<LevelPageScr>& t) {
    t.field("titleText", &LevelPageScr::titleText)
        .field("nameText", &LevelPageScr::nameText)
        .field("ideaText", &LevelPageScr::ideaText)
        .field("unitLine", &LevelPageScr::unitLine)
        .field("askPanel", &LevelPageScr::askPanel)
        .field("level", &LevelPageScr::level)
        .method("Open", &LevelPageScr::Open)
        .method("Play", &LevelPageScr::Play)
        .method("OpenInEditor", &LevelPageScr::OpenInEditor)
        .method("ConfirmOpenInEditor", &LevelPageScr::ConfirmOpenInEditor)
        .method("CancelOpenInEditor", &LevelPageScr::CancelOpenInEditor);
}

} // namespace gh
