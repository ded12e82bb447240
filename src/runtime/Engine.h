#pragma once
// The engine: owns the active scene and the services the game's components use, and runs the
// frame: input -> pointer events -> keyboard and pad focus -> pending starts -> fixed steps -> pending starts -> update
// -> routines and repeating calls -> end-of-frame removals -> scene change -> render.
// At a game speed above 1 one drawn frame runs several whole simulation frames of the same
// frame time, so every timing rule of the game holds exactly as at normal speed.

#include "runtime/Adverts.h"
#include "runtime/AudioMixer.h"
#include "runtime/Display.h"
#include "runtime/Input.h"
#include "runtime/Navigation.h"
#include "runtime/Pointer.h"
#include "runtime/Resources.h"
#include "runtime/Scene.h"
#include "runtime/Time.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gh {

class Backend;
class Camera;
class Engine;
class Log;
class Prefs;

/// What one drawn frame was made of: its frame time, the simulation frames it ran and the
/// input that reached the game before it (a replay recorder keeps these).
struct StepRecord {
    float frameTime = 0;
    int frames = 0;
    Vec2 screen{};
    const std::vector<InputEvent>* events = nullptr;
};

class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void stepped(Engine& engine, const StepRecord& record) = 0;
};

class Engine {
public:
    Engine(Backend& backend, Prefs& prefs, Log& log, std::string dataDir);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] Backend& backend() const { return *backend_; }
    [[nodiscard]] Prefs& prefs() const { return *prefs_; }
    [[nodiscard]] Log& log() const { return *log_; }
    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] Input& input() { return input_; }
    [[nodiscard]] Resources& resources() { return resources_; }
    [[nodiscard]] AudioMixer& mixer() { return mixer_; }
    [[nodiscard]] PointerSystem& pointer() { return pointer_; }
    /// The keyboard's and pads' focus and the field's highlight.
    [[nodiscard]] NavigationSystem& navigation() { return navigation_; }
    [[nodiscard]] const NavigationSystem& navigation() const { return navigation_; }
    [[nodiscard]] AdvertService& adverts() { return *adverts_; }
    void setAdverts(std::unique_ptr<AdvertService> service) { adverts_ = std::move(service); }

    /// The active scene (never null after construction: an empty scene at first).
    [[nodiscard]] Scene& scene() { return *scene_; }

    // [SECTION] scenes
    /// Scene names by build index, from <data>/build.json.
    [[nodiscard]] const std::vector<std::string>& buildList() const { return buildList_; }
    [[nodiscard]] int buildIndexOf(const std::string& name) const;
    /// Asks for a scene change at the end of the current frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    /// Loads at once (between frames): a scene of the build list, or a scene file.
    bool loadSceneNow(const std::string& name);
    bool loadSceneFileNow(const std::string& file, const std::string& name = "", int buildIndex = -1);
    /// Replaces the scene with an empty one (for tests that build scenes in code).
    Scene& newEmptyScene(const std::string& name = "Test", int buildIndex = -1);

    // [SECTION] frame
    static constexpr int kMaxGameSpeed = 3;
    /// Runs one drawn frame: the backend's input and frame time, then `framesPerStep()`
    /// simulation frames of that frame time (at most `maxFrames`), then the render. Returns
    /// how many simulation frames ran. With `present` false the layout and the render at the
    /// end are left out, for a caller that runs drawn frames back to back with nothing looking
    /// at the screen in between and calls present() after the last: every simulation frame
    /// lays the UI out afresh before anything reads it.
    int step(int maxFrames = kMaxGameSpeed, bool present = true);
    /// Lays the UI out and draws it, as the end of step() does.
    void present();
    /// Simulation frames per drawn frame chosen by the player, 1 to kMaxGameSpeed; back to 1
    /// with every scene.
    [[nodiscard]] int gameSpeed() const { return gameSpeed_; }
    void setGameSpeed(int speed);
    /// Simulation frames the next drawn frame runs: the game speed, or 1 while game time
    /// stands still (pause, defeat, victory), so nothing but the frozen battle is sped up.
    [[nodiscard]] int framesPerStep() const { return time_.timeScale() > 0 ? gameSpeed_ : 1; }
    /// Told about every drawn frame (a replay recorder); null for none.
    void setStepObserver(StepObserver* observer) { stepObserver_ = observer; }
    void quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // [SECTION] helpers for components
    /// Screen size in pixels (the game view).
    [[nodiscard]] Vec2 screenSize() const;
    /// The screen's density, the layout the scene was laid out in, the player's text size.
    [[nodiscard]] Display display() const;
    /// True when the running scene was laid out in the phone's layout (chosen at each scene load).
    [[nodiscard]] bool isPhoneLayout() const { return phoneLayout_; }
    /// The camera tagged "MainCamera", else the first camera of the scene.
    [[nodiscard]] Camera* mainCamera();
    [[nodiscard]] bool isPointerOverUI() const { return pointer_.isOverUI(); }
    /// Opens an http:// or https:// address in the system browser; anything else is refused.
    bool openUrl(const std::string& url);
    [[nodiscard]] std::string systemLanguage() const;
    /// The system clipboard's text; what a read found goes into the input's journal, as it
    /// reaches the game as surely as a key does (a replay hands back the same text).
    std::string clipboardText();
    void setClipboardText(const std::string& text);

private:
    void simulateFrame(float frameTime, bool firstOfStep);
    void applyPendingLoad();
    /// Picks the layout of the scene coming in (Display.h says when it is the phone's).
    void chooseLayout();

    Backend* backend_;
    Prefs* prefs_;
    Log* log_;
    Time time_;
    Input input_;
    Resources resources_;
    AudioMixer mixer_;
    PointerSystem pointer_;
    NavigationSystem navigation_;
    std::unique_ptr<AdvertService> adverts_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::string> buildList_;
    std::optional<std::string> pendingLoad_;
    bool quitRequested_ = false;
    bool phoneLayout_ = false;
    int gameSpeed_ = 1;
    StepObserver* stepObserver_ = nullptr;
};

} // namespace gh
