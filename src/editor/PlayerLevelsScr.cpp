/*
 * Drives the level shelf: buttons reach its methods by the names registered in describe, and each
 * list row hands over its level's key. Replacing, deleting or dropping unsaved work is first put
 * as a question; what the answer needs waits in askedKey_, toSave_ or toOpen_ until ConfirmYes or
 * ConfirmNo. Opening a level reloads the editor scene, so its message crosses in the static
 * pendingStatus_ and is shown by the next scene's component. In between, update follows a running
 * check and rebuilds the rows when the list has scrolled.
 */
#include "editor/PlayerLevelsScr.h"

#include "core/PrefKeys.h"
#include "editor/LevelBoard.h"
#include "editor/LevelDraftScr.h"
#include "editor/LevelStore.h"
#include "editor/ShareCode.h"
#include "runtime/Backend.h"
#include "runtime/Button.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Json.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/ScrollList.h"
#include "runtime/TextInput.h"
#include "runtime/TypeRegistry.h"

namespace gh {

namespace {

std::string quoted(const std::string& s, bool russian) { return russian ? "«" + s + "»" : "\u201c" + s + "\u201d"; }

// Null when the row has no such child or the child has no Label, so a row template may leave a
// label out.
Label* labelIn(GameObject& row, const char* child) {
    GameObject* o = row.findChild(child);
    return o ? o->getComponent<Label>() : nullptr;
}

// The click is stored as names, not as a function pointer: the method must be registered in
// describe under the same spelling. The argument travels as a JSON string. A row without this
// button is left as it is.
void bind(GameObject& row, const char* child, GameObject& target, const char* method, const std::string& arg) {
    GameObject* o = row.findChild(child);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (!b) return;
    b->onClick = {MethodBinding{target.ref(), "PlayerLevelsScr", method, json(arg)}};
}

} // namespace

// =============================================================================================
// [SECTION] lifecycle
// =============================================================================================

void PlayerLevelsScr::start() {
    if (ConfirmPanel) ConfirmPanel->setActive(false);
    // Exactly two entries are expected, English at 0 and Russian at 1; with any other count the
    // field keeps the hint it has.
    if (TextInput* field = NameField.get(); field && NamePlaceholder.size() == 2) {
        field->placeholder = NamePlaceholder[russian() ? 1 : 0];
        field->setText(field->text);
    }
    // A link base means CopyCode will put a link on the clipboard instead of the bare code, so the
    // button's label has to say so.
    if (TextTranslator* copy = CopyLabel.get(); copy && !engine().backend().levelLinkBase().empty()) {
        copy->key = "editor_levels_copy_link";
        copy->ReTranslate();
    }
    RefreshList();
}

void PlayerLevelsScr::update() {
    // The scene that asked for the reload is still here until the end of this frame.
    if (leaving_) return;
    // Left by reloadWith in the scene before this one. It is cleared once shown, or it would
    // overwrite later messages in every frame.
    if (pendingStatus_) {
        status(pendingStatus_->first, pendingStatus_->second);
        pendingStatus_.reset();
    }
    if (check_) pollCheck();
    // Scrolling only moves firstRow; the rows follow here, and only when the window has really
    // moved.
    if (const ScrollList* list = scroll(); list && list->firstRow != shownFrom_) buildRows();
    // A field hidden with its panel gives the keyboard back to the game.
    if (TextInput* field = NameField.get(); field && field->isFocused() && !field->gameObject().activeInHierarchy()) field->blur();
}

void PlayerLevelsScr::onDestroy() { check_.reset(); }

// Any other stored value, or none, counts as English.
bool PlayerLevelsScr::russian() const { return prefs().getString(PrefKeys::Language, "") == "Russian"; }

void PlayerLevelsScr::status(const std::string& english, const std::string& russianText) {
    if (Label* l = StatusText.get()) l->text = russian() ? russianText : english;
}

// The log line stays in English whatever the player's language is; the reason is added
// untranslated to both texts.
void PlayerLevelsScr::fail(const std::string& english, const std::string& russianText, const std::string& why) {
    log().error("LEVELS: " + logBracket() + " " + english + ": " + why);
    status(english + ": " + why, russianText + ": " + why);
}

// =============================================================================================
// [SECTION] saving, loading, deleting
// =============================================================================================

void PlayerLevelsScr::showName(const std::string& name) {
    // Both places are set because levelName falls back on LevelName when there is no field.
    if (TextInput* field = NameField.get()) field->setText(name);
    LevelName = name;
}

// A name field wins over LevelName even while it is empty. The limit counts bytes, not characters:
// Cyrillic letters take two bytes each in UTF-8, so such a name reaches it with about half as many
// letters as a Latin one.
std::string PlayerLevelsScr::levelName() const {
    std::string name = NameField ? NameField->text : LevelName;
    name = cleanUtf8(name);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (name.size() > LevelDocument::kMaxNameBytes) name.resize(LevelDocument::kMaxNameBytes);
    return cleanUtf8(name); // a cut inside a character drops its rest
}

void PlayerLevelsScr::Save() { SaveAs(levelName()); }

// Reached from Save with a tidied name, or directly by its registered name with any text, so the
// cleaning and the length limit are applied again here. It writes at once only when the key is
// free; otherwise the level waits in toSave_ for the answer.
void PlayerLevelsScr::SaveAs(const std::string& rawName) {
    LevelBoard board(scene());
    if (!board.isEditor()) {
        fail("Cannot save", "Не удалось сохранить", board.error());
        return;
    }
    std::string name = cleanUtf8(rawName);
    if (name.empty()) {
        status("Type a name for the level first", "Сначала введите название уровня");
        return;
    }
    if (name.size() > LevelDocument::kMaxNameBytes) name = cleanUtf8(name.substr(0, LevelDocument::kMaxNameBytes));
    // Captured before the question is put, so a later yes saves the board as it was when saving
    // was asked for.
    LevelDocument level = board.capture();
    level.name = name;
    const LevelStore store = LevelStore::beside(prefs());
    const std::string key = LevelStore::keyOf(name);
    // The key decides, not the name: different names can share a key, as "a.b" and "a_b" both
    // become "a_b", and then the second would replace the first one's file.
    if (store.exists(key)) {
        toSave_ = level;
        // Loaded only to learn whether it can be read. A damaged level is named by its key in the
        // question, a readable one by the name being saved.
        const bool damaged = !store.load(key);
        ask(Ask::Replace, key,
            damaged ? quoted(key, false) + " is damaged. Replace it?" : quoted(name, false) + " is saved already. Replace it?",
            damaged ? quoted(key, true) + " повреждён. Заменить?" : quoted(name, true) + " уже сохранён. Заменить?");
        return;
    }
    write(level);
}

// The common end of SaveAs and of a confirmed replacement; it overwrites without asking. When the
// store refuses, it returns before the name, the draft or the list is touched.
void PlayerLevelsScr::write(const LevelDocument& level) {
    LevelStore store = LevelStore::beside(prefs());
    if (Result<> saved = store.save(level); !saved) {
        fail("Cannot save", "Не удалось сохранить", saved.error());
        return;
    }
    LevelName = level.name;
    // The field takes over the name as it was really saved, which may be shorter or cleaner than
    // what was typed.
    if (TextInput* field = NameField.get(); field && field->text != level.name) field->setText(level.name);
    log().info("LEVELS: saved \"" + level.name + "\"");
    if (auto* draft = scene().findFirst<LevelDraftScr>(true)) draft->savedAs(LevelStore::keyOf(level.name));
    status("Saved " + quoted(level.name, false), "Сохранено: " + quoted(level.name, true));
    // The order matters: showLevel looks the key up in levels_, and a new level is there only
    // after RefreshList.
    RefreshList();
    showLevel(LevelStore::keyOf(level.name));
}

// The file is read and decoded before any question, so one that cannot be read is reported while
// the board stays as it is.
void PlayerLevelsScr::Load(const std::string& key) {
    Result<LevelDocument> read = LevelStore::beside(prefs()).load(key);
    if (!read) {
        fail("Cannot load " + quoted(key, false), "Не удалось загрузить " + quoted(key, true), read.error());
        return;
    }
    // Copied out now, because the next statement moves the level away. A level without a name goes
    // by its key.
    const std::string name = read->name.empty() ? key : read->name;
    openAsking({std::move(*read), key, "Loaded " + quoted(name, false), "Загружено: " + quoted(name, true)},
               "The board is not saved. Load " + quoted(name, false) + " anyway?",
               "Поле не сохранено. Всё равно загрузить " + quoted(name, true) + "?");
}

// Only asks; the removal itself happens in ConfirmYes with the key kept in askedKey_. The list can
// be older than the folder, so a level that has gone since is reported here.
void PlayerLevelsScr::Delete(const std::string& key) {
    if (!LevelStore::beside(prefs()).exists(key)) {
        fail("Cannot delete " + quoted(key, false), "Не удалось удалить " + quoted(key, true), "no such level");
        return;
    }
    ask(Ask::Delete, key, "Delete " + quoted(key, false) + "?", "Удалить " + quoted(key, true) + "?");
}

// Holds one question at a time: a new one takes the place of an unanswered one. Callers fill
// toSave_ or toOpen_ before coming here.
void PlayerLevelsScr::ask(Ask what, const std::string& key, const std::string& english, const std::string& russianText) {
    asking_ = what;
    askedKey_ = key;
    if (Label* l = ConfirmText.get()) l->text = russian() ? russianText : english;
    if (ConfirmPanel) ConfirmPanel->setActive(true);
    // The box asks; the status line under it would only say it a second time.
    status("", "");
}

// The question is taken and cleared before acting, so a second yes finds Nothing and matches no
// branch. The kind of question picks the action, not whichever level happens to be waiting: if a
// delete question replaced a save question, toSave_ is still filled but must not be written.
void PlayerLevelsScr::ConfirmYes() {
    const Ask what = asking_;
    asking_ = Ask::Nothing;
    if (ConfirmPanel) ConfirmPanel->setActive(false);
    if (what == Ask::Replace && toSave_) {
        write(*toSave_);
    } else if (what == Ask::Discard && toOpen_) {
        reloadWith(std::move(*toOpen_));
    } else if (what == Ask::Delete) {
        if (Result<> removed = LevelStore::beside(prefs()).remove(askedKey_); removed) {
            status("Deleted " + quoted(askedKey_, false), "Удалено: " + quoted(askedKey_, true));
            RefreshList();
        } else {
            fail("Cannot delete " + quoted(askedKey_, false), "Не удалось удалить " + quoted(askedKey_, true), removed.error());
        }
    }
    // Both are dropped whatever was asked, including a level left over from a question that was
    // replaced by another.
    toSave_.reset();
    toOpen_.reset();
}

void PlayerLevelsScr::ConfirmNo() {
    asking_ = Ask::Nothing;
    toSave_.reset();
    toOpen_.reset();
    if (ConfirmPanel) ConfirmPanel->setActive(false);
    status("", "");
}

// No level means an empty board, and the empty key ties it to no saved level.
void PlayerLevelsScr::New() {
    openAsking({std::nullopt, "", "A new level", "Новый уровень"}, "The board is not saved. Start a new one anyway?",
               "Поле не сохранено. Всё равно начать новое?");
}

// The shared way in for Load, New and LoadCode. Without a draft component, or with no unsaved
// changes, nothing can be lost and the scene is reloaded at once; otherwise the opening waits in
// toOpen_ for ConfirmYes.
void PlayerLevelsScr::openAsking(Opening opening, const std::string& english, const std::string& russianText) {
    auto* draft = scene().findFirst<LevelDraftScr>(true);
    if (!draft || !draft->hasUnsavedChanges()) {
        reloadWith(std::move(opening));
        return;
    }
    toOpen_ = std::move(opening);
    ask(Ask::Discard, "", english, russianText);
}

// The message must be stored before the scene goes. leaving_ then keeps this component's own
// update from showing and clearing it in what remains of the frame, which would leave the new
// scene without it.
void PlayerLevelsScr::reloadWith(Opening opening) {
    pendingStatus_ = {opening.english, opening.russian};
    leaving_ = true;
    LevelDraftScr::open(engine(), std::move(opening.level), opening.savedAs);
}

// Null without a ListParent or a ScrollList on it; buildRows then shows the first MaxRows levels.
ScrollList* PlayerLevelsScr::scroll() const { return ListParent ? ListParent->getComponent<ScrollList>() : nullptr; }

// The row count is set before building, since buildRows takes its window from the list. Rows are
// rebuilt even when firstRow has not moved, because the levels behind them may have changed.
void PlayerLevelsScr::RefreshList() {
    levels_ = LevelStore::beside(prefs()).list();
    if (EmptyText) EmptyText->setActive(levels_.empty());
    if (ScrollList* list = scroll()) list->setRowCount(static_cast<int>(levels_.size()));
    buildRows();
}

// RefreshList has already built rows for the old window, so they are built again only if scrolling
// moved it. An unknown key leaves the list where it is.
void PlayerLevelsScr::showLevel(const std::string& key) {
    ScrollList* list = scroll();
    if (!list) return;
    for (size_t i = 0; i < levels_.size(); ++i)
        if (levels_[i].key == key) list->ScrollIntoView(static_cast<int>(i));
    if (list->firstRow != shownFrom_) buildRows();
}

// The rows in view; the others are built when the list scrolls to them.
void PlayerLevelsScr::buildRows() {
    GameObject* parent = ListParent.get();
    if (!parent || !RowTemplate) return;
    // Walking upwards by index relies on destroy leaving the child list unchanged during the loop;
    // if children vanished at once, every second one would be skipped.
    for (size_t i = 0; i < parent->childCount(); ++i)
        scene().destroy(*parent->child(i));
    const ScrollList* list = scroll();
    const int visible = list ? list->visibleRows : MaxRows;
    shownFrom_ = list ? list->firstRow : 0;
    const bool ru = russian();
    // Stops at the window's end or the last level, whichever comes first: with firstRow 5, 9
    // visible rows and 12 levels, rows 5 to 11 are built.
    for (int i = shownFrom_; i < shownFrom_ + visible && i < static_cast<int>(levels_.size()); ++i) {
        const SavedLevel& s = levels_[static_cast<size_t>(i)];
        GameObject& row = scene().instantiate(*RowTemplate.root, parent, false);
        // The number is the index in levels_, not the place on screen, so the top row of a
        // scrolled list is not "Row0".
        row.setName("Row" + std::to_string(i));
        if (Label* l = labelIn(row, "Name")) l->text = s.name;
        if (Label* l = labelIn(row, "Size"))
            l->text = s.damaged ? (ru ? "повреждён" : "damaged")
                                : (ru ? "волн: " + std::to_string(s.waves) + ", деталей: " + std::to_string(s.pieces)
                                      : std::to_string(s.waves) + (s.waves == 1 ? " wave, " : " waves, ") + std::to_string(s.pieces) +
                                            (s.pieces == 1 ? " piece" : " pieces"));
        // The buttons carry the key rather than the index, so a click still means the same level
        // if the list has changed since the row was built.
        bind(row, "Load", gameObject(), "Load", s.key);
        bind(row, "Delete", gameObject(), "Delete", s.key);
        // A damaged level cannot be loaded, but its Delete button stays usable so that the player
        // can get rid of it.
        if (s.damaged)
            if (GameObject* load = row.findChild("Load"))
                if (auto* b = load->getComponent<Button>()) b->interactable = false;
    }
}

// =============================================================================================
// [SECTION] share codes, playing, checking
// =============================================================================================

void PlayerLevelsScr::CopyCode() {
    // Encodes the board as it stands, saved or not, under the name in the name field.
    LevelBoard board(scene());
    if (!board.isEditor()) {
        fail("Cannot copy the code", "Не удалось скопировать код", board.error());
        return;
    }
    LevelDocument level = board.capture();
    level.name = levelName();
    const std::string code = ShareCode::encode(level);
    // In a browser the level goes as a link to the game's page that opens it.
    if (const std::string base = engine().backend().levelLinkBase(); !base.empty()) {
        // The code follows "#" as the link's fragment, which browsers do not send to the server
        // when they request the page.
        const std::string link = base + "#" + code;
        engine().setClipboardText(link);
        status("Level link copied (" + std::to_string(link.size()) + " characters)",
               "Ссылка на уровень скопирована (символов: " + std::to_string(link.size()) + ")");
        return;
    }
    engine().setClipboardText(code);
    status("Level code copied (" + std::to_string(code.size()) + " characters)",
           "Код уровня скопирован (символов: " + std::to_string(code.size()) + ")");
}

void PlayerLevelsScr::PasteCode() { LoadCode(engine().clipboardText()); }

// Decoding and the fit test both come before openAsking, so a bad or unsuitable code never costs
// the player the board. The empty key leaves the pasted level tied to no saved one.
void PlayerLevelsScr::LoadCode(const std::string& code) {
    Result<LevelDocument> read = ShareCode::decode(code);
    if (!read) {
        fail("Not a level code", "Это не код уровня", read.error());
        return;
    }
    if (Result<> fit = LevelBoard(scene()).fits(*read); !fit) {
        fail("The level does not fit this editor", "Уровень не подходит этому редактору", fit.error());
        return;
    }
    const std::string name = read->name.empty() ? "the level" : read->name;
    openAsking({std::move(*read), "", "Pasted " + quoted(name, false), "Вставлено: " + quoted(name, true)},
               "The board is not saved. Paste the code anyway?", "Поле не сохранено. Всё равно вставить код?");
}

void PlayerLevelsScr::PlayLevel() {
    LevelBoard board(scene());
    const LevelDocument level = board.capture();
    // Outside an editor scene launch is not called; the board's own error takes its place, so both
    // failures end in the same message.
    if (Result<> played = board.isEditor() ? board.launch(level) : Error{board.error()}; !played)
        fail("Cannot play the level", "Не удалось начать уровень", played.error());
}

// Captures the board, tests that it can be played, and hands it to a child process as a share code
// on the command line, so the level need not be saved. The result is collected later by pollCheck
// or WaitForCheck.
void PlayerLevelsScr::CheckLevel() {
    if (check_) return; // one check at a time
    LevelBoard board(scene());
    LevelDocument level = board.capture();
    if (Result<> playable = board.isEditor() ? checkPlayable(level) : Error{board.error()}; !playable) {
        fail("Cannot check the level", "Не удалось проверить уровень", playable.error());
        return;
    }
    const std::string program = CheckProgram.empty() ? ownProgramPath() : CheckProgram;
    auto child = std::make_unique<ChildProcess>();
    // Started without a shell: the code's characters are all letters, digits, "-" and "_".
    if (Result<> started = child->start({program, "--check-level", ShareCode::encode(level), "--data", resources().dataDir(), "--quiet"});
        !started) {
        fail("Cannot check the level", "Не удалось проверить уровень", started.error());
        return;
    }
    // Set only after a successful start: a non-null check_ blocks further checks, so a failed
    // start must not leave one behind.
    check_ = std::move(child);
    // Taken from the captured level now, since the board may be edited before the result arrives.
    checkWaves_ = static_cast<int>(level.waves.size());
    checkLeaks_ = findRouteLeaks(level);
    log().info("LEVELS: checking the level");
    status("Checking\u2026", "Проверка\u2026");
}

// Blocks until the child ends, then reports just as pollCheck would.
void PlayerLevelsScr::WaitForCheck() {
    if (!check_) return;
    check_->wait();
    finishCheck();
}

void PlayerLevelsScr::pollCheck() {
    // True while the child still runs; the first false leads to finishCheck, which clears check_
    // and so ends the polling.
    if (check_->poll()) {
        // Progress: the last "CHECK: wave k of n" line written so far.
        const std::string& err = check_->errorOutput();
        const size_t at = err.rfind("CHECK: wave ");
        if (at != std::string::npos) {
            const size_t end = err.find('\n', at);
            // A last line without its line break may be half written; it is passed over and the
            // status keeps its former text.
            if (end != std::string::npos) {
                // 12 is the length of "CHECK: wave ". From "CHECK: wave 3 of 10" this takes "3 of
                // 10"; for Russian, " of " at 1 splits it into "3" and, 4 characters on, "10".
                const std::string progress = err.substr(at + 12, end - at - 12); // "k of n"
                const size_t of = progress.find(" of ");
                if (of != std::string::npos)
                    status("Checking\u2026 wave " + progress,
                           "Проверка\u2026 волна " + progress.substr(0, of) + " из " + progress.substr(of + 4));
            }
        }
        return;
    }
    finishCheck();
}

void PlayerLevelsScr::finishCheck() {
    // Copied first, because the reset below destroys the process object that holds the output.
    const std::string out = check_->output();
    check_.reset();
    // Only the first line is read, as one JSON object. Parsing is told not to throw: empty or
    // broken output gives a value that is no object, so the result stays empty and the last branch
    // reports "no result". For example, {"result":"lost","wave":3,"waves":10} becomes "Check: lost
    // at wave 3 of 10".
    const json line = json::parse(out.substr(0, out.find('\n')), nullptr, false);
    const std::string result = line.is_object() ? line.value("result", "") : "";
    const int lives = line.is_object() ? line.value("lives", 0) : 0;
    const int wave = line.is_object() ? line.value("wave", 0) : 0;
    const int waves = line.is_object() ? line.value("waves", checkWaves_) : checkWaves_;
    log().info("LEVELS: check " + (result.empty() ? std::string("failed") : result));
    // Where enemies leave the road, said with the outcome: the check plays the level all the same.
    auto report = [&](const std::string& english, const std::string& russianText) {
        // The summary is added after "; " only when there is one, so a level without leaks gets
        // the bare outcome.
        const std::string en = summarizeLeaks(checkLeaks_, false), ru = summarizeLeaks(checkLeaks_, true);
        status(english + (en.empty() ? "" : "; " + en), russianText + (ru.empty() ? "" : "; " + ru));
    };
    if (result == "won")
        report("Check: won with " + std::to_string(lives) + (lives == 1 ? " life" : " lives"),
               "Проверка: победа, жизней осталось: " + std::to_string(lives));
    else if (result == "lost")
        report("Check: lost at wave " + std::to_string(wave) + " of " + std::to_string(waves),
               "Проверка: поражение на волне " + std::to_string(wave) + " из " + std::to_string(waves));
    else if (result == "unfinished")
        report("Check: the battle did not end", "Проверка: бой не закончился");
    else
        fail("The check failed", "Проверка не удалась", line.is_object() ? line.value("error", "no result") : "no result");
}

// These strings are what bindings refer to: bind uses "Load" and "Delete", so renaming an entry
// here without its users breaks the buttons.
void PlayerLevelsScr::describe(TypeBuilder<PlayerLevelsScr>& t) {
    t.field("NameField", &PlayerLevelsScr::NameField)
        .field("StatusText", &PlayerLevelsScr::StatusText)
        .field("ListParent", &PlayerLevelsScr::ListParent)
        .field("RowTemplate", &PlayerLevelsScr::RowTemplate)
        .field("EmptyText", &PlayerLevelsScr::EmptyText)
        .field("NamePlaceholder", &PlayerLevelsScr::NamePlaceholder)
        .field("MaxRows", &PlayerLevelsScr::MaxRows)
        .field("CopyLabel", &PlayerLevelsScr::CopyLabel)
        .field("ConfirmPanel", &PlayerLevelsScr::ConfirmPanel)
        .field("ConfirmText", &PlayerLevelsScr::ConfirmText)
        .field("LevelName", &PlayerLevelsScr::LevelName)
        .method("Save", &PlayerLevelsScr::Save)
        .method("SaveAs", &PlayerLevelsScr::SaveAs)
        .method("Load", &PlayerLevelsScr::Load)
        .method("Delete", &PlayerLevelsScr::Delete)
        .method("ConfirmYes", &PlayerLevelsScr::ConfirmYes)
        .method("ConfirmNo", &PlayerLevelsScr::ConfirmNo)
        .method("New", &PlayerLevelsScr::New)
        .method("CopyCode", &PlayerLevelsScr::CopyCode)
        .method("PasteCode", &PlayerLevelsScr::PasteCode)
        .method("LoadCode", &PlayerLevelsScr::LoadCode)
        .method("PlayLevel", &PlayerLevelsScr::PlayLevel)
        .method("CheckLevel", &PlayerLevelsScr::CheckLevel)
        .method("WaitForCheck", &PlayerLevelsScr::WaitForCheck)
        .method("RefreshList", &PlayerLevelsScr::RefreshList);
}

} // namespace gh
