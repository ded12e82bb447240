#include "editor/LevelDraftScr.h"

#include "battle/GameManagerScr.h"
#include "editor/LevelCheck.h"
#include "editor/LevelStore.h"
#include "editor/PlayerLevelsScr.h"
#include "editor/WaveStatsPanelScr.h"
#include "runtime/AtomicFile.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"

#include <utility>

namespace gh {

namespace {

/// Seconds of frame time between two looks at the board while the player edits.
constexpr double kLookEvery = 0.25;

/// A saved level and the board are the same level when they differ in nothing but the name
/// (the board's name is the shelf's name field, which the player may be typing into).
bool sameLevel(LevelDocument a, LevelDocument b) {
    a.name.clear();
    b.name.clear();
    return a == b;
}

bool isEmptyLevel(const LevelDocument& level) {
    return level.buildings.empty() && level.spawnPoints.empty() && level.waypoints[0].empty() && level.waypoints[1].empty() &&
           level.waypoints[2].empty();
}

/// The board holds work that no saved level keeps: it is neither empty nor, as it stands, the
/// level it was last saved as or loaded from (or, for a pasted one, the saved level of its name).
bool unsavedWork(const EditorDraft& draft, const LevelStore& store) {
    if (isEmptyLevel(draft.level)) return false;
    const std::string key = !draft.savedAs.empty()     ? draft.savedAs
                            : draft.level.name.empty() ? std::string()
                                                       : LevelStore::keyOf(draft.level.name);
    if (key.empty()) return true;
    const Result<LevelDocument> saved = store.load(key);
    return !saved || !sameLevel(*saved, draft.level);
}

} // namespace

// =============================================================================================
// [SECTION] opening the editor
// =============================================================================================

void LevelDraftScr::open(Engine& engine, std::optional<LevelDocument> level, const std::string& savedAs) {
    // The board on the way out is not written over the level that replaces it.
    if (auto* current = engine.scene().findFirst<LevelDraftScr>(true)) current->leaving_ = true;
    const DraftStore store = DraftStore::beside(engine.prefs());
    const Result<> kept = level ? store.write(writeEditorDraft({std::move(*level), savedAs, -1})) : store.remove();
    if (!kept) engine.log().error("EDITOR: the draft could not be written (" + kept.error() + "); the editor opens with it as it was");
    engine.loadScene(kLevelEditorScene);
}

void LevelDraftScr::visit(LevelDocument level) {
    visit_ = std::move(level);
    launchOnOpen_ = true;
}

bool LevelDraftScr::hasUnsavedWork(const Prefs& prefs) {
    const std::optional<std::string> text = DraftStore::beside(prefs).text();
    if (!text) return false;
    const Result<EditorDraft> draft = parseEditorDraft(*text);
    return draft && unsavedWork(*draft, LevelStore::beside(prefs));
}

LevelBoard& LevelDraftScr::board() {
    if (!board_) board_.emplace(scene());
    return *board_;
}

PlayerLevelsScr* LevelDraftScr::shelf() const { return scene().findFirst<PlayerLevelsScr>(true); }

// Once every component of the editor has started: the cells know the build state, the
// counters their labels.
void LevelDraftScr::restore() {
    restored_ = true;
    const bool launch = std::exchange(launchOnOpen_, false);
    if (visit_) {
        visiting_ = true;
        if (!launch) return;
        Result<> played = board().apply(*visit_);
        if (played) played = board().launch(*visit_);
        if (!played) log().error("EDITOR: " + logBracket() + " the level cannot be played: " + played.error());
        return;
    }
    if (!board().isEditor()) {
        log().error("EDITOR: " + logBracket() + " " + board().error() + "; no draft is kept");
        leaving_ = true;
        return;
    }
    const DraftStore store = DraftStore::beside(prefs());
    std::optional<EditorDraft> draft = store.read(log());
    // An editor opened and left as it was writes nothing.
    written_ = writeEditorDraft(capture());
    if (!draft) return;
    if (Result<> applied = board().apply(draft->level); !applied) {
        // Kept for the player to see; the editor opens empty and starts a new draft.
        const Result<std::string> aside = store.file().empty() ? Error{"the draft is kept in memory"} : setFileAside(store.file());
        log().error("EDITOR: " + logBracket() + " the draft does not fit this editor (" + applied.error() + ")" +
                    (aside ? "; set aside as " + *aside : ""));
        return;
    }
    savedAs_ = draft->savedAs;
    if (PlayerLevelsScr* s = shelf()) s->showName(draft->level.name);
    written_ = writeEditorDraft(*draft);
    if (launch) {
        launched_ = true; // the draft stays as it was launched the first time
        if (Result<> played = board().launch(draft->level); !played)
            log().error("EDITOR: " + logBracket() + " the level cannot be played again: " + played.error());
        return;
    }
    if (draft->wave >= 0) {
        // Back on the wave panel: the settings are handed over as the player handed them.
        if (Button* next = HandOverButton.get())
            invokeBindings(next->onClick, nullptr, log());
        else
            board().handOver();
        reopenWave_ = draft->wave;
    }
}

// =============================================================================================
// [SECTION] keeping the draft
// =============================================================================================

EditorDraft LevelDraftScr::capture() {
    EditorDraft draft;
    draft.level = board().capture();
    if (PlayerLevelsScr* s = shelf()) draft.level.name = s->levelName();
    draft.savedAs = savedAs_;
    draft.wave = board().panelWave();
    return draft;
}

void LevelDraftScr::write(const EditorDraft& draft) {
    std::string text = writeEditorDraft(draft);
    if (text == written_) return;
    lastWrite_ = time().unscaledTime();
    const Result<> kept = DraftStore::beside(prefs()).write(text);
    if (kept) {
        written_ = std::move(text);
        writeFailed_ = false;
        return;
    }
    // Told once, not at every try: a disk that refuses the draft refuses it for a while.
    if (!writeFailed_) log().error("EDITOR: " + logBracket() + " the draft could not be written (" + kept.error() + ")");
    writeFailed_ = true;
}

bool LevelDraftScr::keepsDraft() const { return restored_ && !launched_ && !visiting_ && !leaving_; }

void LevelDraftScr::keep() {
    if (!keepsDraft()) return;
    const double now = time().unscaledTime();
    if (now - lastLook_ < kLookEvery || now - lastWrite_ < SaveEvery) return;
    lastLook_ = now;
    write(capture());
}

void LevelDraftScr::update() {
    if (!restored_) restore();
    if (reopenWave_ >= 0)
        if (WaveStatsPanelScr* panel = board().wavePanel(); panel && panel->isStarted()) {
            panel->openWave(reopenWave_);
            reopenWave_ = -1;
        }
    keep();
}

// Leaving the editor (the main menu, the window closed): the last edits are kept too.
void LevelDraftScr::onDestroy() {
    if (keepsDraft()) write(capture());
    if (!launchOnOpen_) visit_.reset();
}

void LevelDraftScr::SaveDraft() {
    if (keepsDraft()) write(capture());
}

bool LevelDraftScr::hasUnsavedChanges() { return board().isEditor() && unsavedWork(capture(), LevelStore::beside(prefs())); }

void LevelDraftScr::savedAs(const std::string& key) {
    savedAs_ = key;
    SaveDraft();
}

void LevelDraftScr::launching(const LevelDocument& level, int wave) {
    if (!keepsDraft()) return;
    EditorDraft draft{level, savedAs_, wave};
    if (PlayerLevelsScr* s = shelf()) draft.level.name = s->levelName();
    write(draft);
    launched_ = true;
}

void LevelDraftScr::launching() {
    if (keepsDraft()) launching(board().capture(), board().panelWave());
}

// =============================================================================================
// [SECTION] the end of an editor battle
// =============================================================================================

void LevelDraftScr::Restart() {
    if (!launched_ && !visiting_) {
        // Before the launch Restart would start the editor anew: it asks, as the bin does.
        if (GameManagerScr* gm = GameManagerScr::Instance.get()) gm->Resume();
        if (GameObject* panel = ClearPanel.get()) panel->setActive(true);
        return;
    }
    if (GameManagerScr* gm = GameManagerScr::Instance.get()) gm->CompareNeedShowAd();
    launchOnOpen_ = true;
    leaving_ = true;
    engine().loadScene(scene().name());
}

void LevelDraftScr::Menu() {
    GameManagerScr* gm = GameManagerScr::Instance.get();
    if (!launched_ || visiting_) {
        if (gm)
            gm->LoadMenu();
        else
            engine().loadScene("MainMenu");
        return;
    }
    if (gm) gm->CompareNeedShowAd();
    leaving_ = true;
    engine().loadScene(scene().name());
}

void LevelDraftScr::describe(TypeBuilder<LevelDraftScr>& t) {
    t.field("ClearPanel", &LevelDraftScr::ClearPanel)
        .field("HandOverButton", &LevelDraftScr::HandOverButton)
        .field("SaveEvery", &LevelDraftScr::SaveEvery)
        .method("Restart", &LevelDraftScr::Restart)
        .method("Menu", &LevelDraftScr::Menu)
        .method("SaveDraft", &LevelDraftScr::SaveDraft);
}

} // namespace gh
