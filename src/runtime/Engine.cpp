/*
 * Brings scenes in from JSON documents, keeps one of them running and advances it frame by frame.
 * `step` polls input once, then repeats `simulateFrame` with the same frame time for as long as
 * the game speed allows. Running code changes scene through `loadScene`, which only fills
 * `pendingLoad_`; the load itself happens as the last act of a simulation frame. `loadSceneNow`,
 * `loadSceneFileNow` and `newEmptyScene` destroy the current scene at once, so component code in
 * the middle of a frame must not call them.
 */
#include "runtime/Engine.h"

#include "runtime/Backend.h"
#include "runtime/Camera.h"
#include "runtime/CrashNote.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/SceneLoader.h"
#include "runtime/Ui.h"

#include <algorithm>

namespace gh {

Engine::Engine(Backend& backend, Prefs& prefs, Log& log, std::string dataDir)
    : backend_(&backend), prefs_(&prefs), log_(&log), resources_(dataDir, log, backend.files()),
      adverts_(std::make_unique<TestAdvertService>()) {
    // The callback holds `this`, so the engine has to stay at one address; its copy operations are
    // deleted.
    mixer_.onChange = [this](const AudioMixer& m) { backend_->mixerChanged(m); };
    // Comes before the build list is read, because both early returns below must still leave a
    // scene to run and to name in messages.
    scene_ = std::make_unique<Scene>(*this, "", -1);
    std::optional<std::string> text = backend.files().read(dataDir + "/build.json");
    if (!text) {
        log.error("SCENE: [" + dataDir + "/build.json] build list missing; only scene files can be loaded");
        return;
    }
    const Result<json> j = parseJson(*text);
    if (!j || !j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array()) {
        log.error("SCENE: [" + dataDir + "/build.json] expected {\"scenes\": [names...]}");
        return;
    }
    // Entries that are not strings take no index: ["A", 5, "B"] gives "B" index 1.
    for (auto& s : (*j)["scenes"])
        if (s.is_string()) buildList_.push_back(s.get<std::string>());
}

Engine::~Engine() {
    // Unloads while `scene_` still points at the scene and all the engine's members are alive, so
    // code run by the unload can still reach them.
    if (scene_) scene_->unload();
    scene_.reset();
}

int Engine::buildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

void Engine::loadScene(const std::string& name) {
    if (buildIndexOf(name) < 0) {
        log_->error("SCENE: no scene \"" + name + "\" in the build list; staying in \"" + scene_->name() + "\"");
        return;
    }
    // A later request in the same frame replaces this one; only the last is loaded.
    pendingLoad_ = name;
}

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log_->error("SCENE: no scene with build index " + std::to_string(buildIndex) + "; staying in \"" + scene_->name() + "\"");
        return;
    }
    pendingLoad_ = buildList_[static_cast<size_t>(buildIndex)];
}

bool Engine::loadSceneNow(const std::string& name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        log_->error("SCENE: no scene \"" + name + "\" in the build list");
        return false;
    }
    return loadSceneFileNow(resources_.dataDir() + "/scenes/" + name + ".json", name, index);
}

bool Engine::loadSceneFileNow(const std::string& file, const std::string& name, int buildIndex) {
    std::string sceneName = name;
    if (sceneName.empty()) {
        size_t slash = file.find_last_of('/');
        std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
        // "scenes/Level.2.json" gives "Level.2", as only the last extension is cut. The build
        // index passed in is then replaced by the one found for that name, or -1.
        sceneName = base.substr(0, base.rfind('.'));
        buildIndex = buildIndexOf(sceneName);
    }
    // Everything that can fail is checked before the old scene is unloaded, so a false return
    // leaves the running scene untouched.
    std::optional<std::string> text = resources_.files().read(file);
    if (!text) {
        log_->error("SCENE: [" + file + "] scene file not found");
        return false;
    }
    Result<json> read = parseJson(*text);
    if (!read) {
        log_->error("SCENE: [" + file + "] " + read.error() + "; scene not loaded");
        return false;
    }
    const json& j = *read;
    // Anything but a scene document (a template, a translation) leaves the running scene as it is.
    if (!SceneLoader::isSceneDocument(j)) {
        log_->error("SCENE: [" + file + "] a scene file is {\"objects\": [...]}; scene not loaded");
        return false;
    }
    // The old scene goes first, so statics that the new one sets are not undone by it.
    scene_->unload();
    // Game time counts from the scene's start, so a battle plays the same after hours of play
    // as in a fresh run (fixed steps fall on the same frames, waits end on the same ones).
    time_.resetForScene();
    auto scene = std::make_unique<Scene>(*this, sceneName, buildIndex);
    scene->file = file;
    scene_ = std::move(scene);
    CrashNote::setScene(sceneName);
    // Must precede the loader, since it also tells `resources_` which layout applies.
    chooseLayout();
    SceneLoader loader(*this);
    loader.loadInto(*scene_, j, file);
    // The view takes the scene's shape before anything is placed from it.
    backend_->setViewAspect(scene_->designAspect, scene_->widestAspect());
    // These resets come before `awakeAll`, so a game speed set by a waking component is kept.
    pointer_.reset();
    navigation_.reset();
    gameSpeed_ = 1;
    scene_->awakeAll();
    return true;
}

Scene& Engine::newEmptyScene(const std::string& name, int buildIndex) {
    scene_->unload();
    time_.resetForScene();
    scene_ = std::make_unique<Scene>(*this, name, buildIndex);
    chooseLayout();
    backend_->setViewAspect(scene_->designAspect, scene_->widestAspect());
    pointer_.reset();
    navigation_.reset();
    gameSpeed_ = 1;
    scene_->awakeAll();
    return *scene_;
}

void Engine::applyPendingLoad() {
    if (!pendingLoad_) return;
    std::string name = *pendingLoad_;
    // Cleared before loading, so a request made while the new scene wakes survives to the end of
    // the next simulation frame, and a failed load is not tried again.
    pendingLoad_.reset();
    loadSceneNow(name);
}

int Engine::step(int maxFrames, bool present) {
    backend_->pollEvents(*this, input_);
    const float frameTime = backend_->frameTime();
    const Vec2 screen = backend_->screenSize();
    int ran = 0;
    // The count is asked anew after every simulation frame: a pause, the end of the battle or
    // a new scene in the middle of a drawn frame ends it there.
    do {
        // Runs at least once, even when `maxFrames` is 0. At speed 3, a pause during the second
        // frame makes `framesPerStep` 1 while `ran` is 2, so the third is dropped.
        simulateFrame(frameTime, ran == 0);
        ++ran;
    } while (ran < maxFrames && ran < framesPerStep() && !quitRequested_);
    // The record points into the live journal, which is cleared right after; an observer must copy
    // the events it wants to keep.
    if (stepObserver_) stepObserver_->stepped(*this, {frameTime, ran, screen, &input_.journal()});
    input_.clearJournal();
    if (present) this->present();
    return ran;
}

void Engine::present() {
    Ui::layout(*this, *scene_);
    backend_->render(*this);
}

void Engine::simulateFrame(float frameTime, bool firstOfStep) {
    input_.beginFrame();
    time_.beginFrame(frameTime);
    // This reference holds until `applyPendingLoad`, which may destroy the scene; nothing after
    // that call may use it.
    Scene& s = *scene_;
    s.scheduler().setNow(time_.time());
    s.scheduler().setFrame(time_.frameCount());

    // Pointer events are tested against rectangles such as `RectTransform::screenRect`, so these
    // must be current before the dispatch.
    Ui::layout(*this, s);
    pointer_.dispatch(*this, s);
    navigation_.update(*this, s, firstOfStep);
    // Objects made by input handlers get their start before the first fixed step; the second call
    // below does the same, before the update, for those made in fixed steps.
    s.runPendingStarts();
    for (int taken = 0; time_.takeFixedStep(taken); ++taken) {
        time_.setInFixedStep(true);
        s.fixedStep();
        time_.setInFixedStep(false);
    }
    s.runPendingStarts();
    s.updateAll();
    s.runScheduler();
    s.endOfFrame();
    applyPendingLoad();
}

void Engine::setGameSpeed(int speed) { gameSpeed_ = std::clamp(speed, 1, kMaxGameSpeed); }

Vec2 Engine::screenSize() const { return backend_->screenSize(); }

void Engine::chooseLayout() {
    bool phone = backend_->isPhone();
    // A density the system reports is not trusted with this (a desktop may report anything);
    // one given on the command line stands in for a phone's.
    if (!phone && backend_->isDensityGiven()) {
        const Vec2 s = backend_->screenSize();
        Display d;
        d.pixelsPerInch = backend_->pixelsPerInch();
        // 1170 pixels at 460 per inch are about 64.6 mm, a phone; 1080 pixels at 96 per inch are
        // about 286 mm, not one.
        phone = d.millimetres(std::min(s.x, s.y)) < Display::kPhoneShortSideMm;
    }
    phoneLayout_ = phone;
    resources_.setPhoneLayout(phone);
}

Display Engine::display() const {
    Display d;
    d.pixelsPerInch = backend_->pixelsPerInch();
    d.phone = phoneLayout_;
    // Read from the preferences at each call, so a new text size shows without a scene load, while
    // `phoneLayout_` stays as the last load chose it.
    d.textScale = Display::textScaleOf(prefs_->getInt(kTextSizePref, Display::kSmallestTextSize));
    return d;
}

Camera* Engine::mainCamera() {
    Camera* first = nullptr;
    for (Component* c : scene_->componentsOfType(typeid(Camera))) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag() == "MainCamera") return static_cast<Camera*>(c);
        // Remembers the first active camera but keeps looking, as a tagged one may follow. The
        // result is null when no camera is active.
        if (!first) first = static_cast<Camera*>(c);
    }
    return first;
}

bool Engine::openUrl(const std::string& url) {
    bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web || url.find_first_of(" \t\r\n\"'`") != std::string::npos) {
        log_->error("APP: refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    log_->info("APP: open " + url);
    if (backend_->isHeadless()) return true;
    return backend_->openUrl(url);
}

std::string Engine::systemLanguage() const { return backend_->systemLanguage(); }

std::string Engine::clipboardText() {
    std::string text = backend_->clipboardText();
    InputEvent read;
    read.kind = InputEvent::Kind::Clipboard;
    read.text = text;
    // Journaled even when the text is empty. A read during a simulation frame reaches the observer
    // with that same step's record.
    input_.journal(std::move(read));
    return text;
}

void Engine::setClipboardText(const std::string& text) { backend_->setClipboardText(text); }

} // namespace gh
