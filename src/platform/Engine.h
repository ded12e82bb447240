#pragma once
// The engine: owns the active scene and the services the game's components use, and runs the
// frame: input -> pointer events -> pending starts -> fixed steps -> pending starts -> update
// -> routines and repeating calls -> end-of-frame removals -> scene change -> render.

#include "platform/Adverts.h"
#include "platform/AudioMixer.h"
#include "platform/Input.h"
#include "platform/Pointer.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gh {

class Backend;
class Camera;
class Log;
class Prefs;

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
    [[nodiscard]] AdvertService& adverts() { return *adverts_; }
    void setAdverts(std::unique_ptr<AdvertService> service) { adverts_ = std::move(service); }

    /// The active scene (never null after construction: an empty scene at first).
    [[nodiscard]] Scene& scene() { return *scene_; }

    // ---- scenes ---------------------------------------------------------------------------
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

    // ---- frame ----------------------------------------------------------------------------
    /// Runs one frame with the backend's frame time.
    void step();
    void quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // ---- helpers for components -----------------------------------------------------------
    /// Screen size in pixels (the game view).
    [[nodiscard]] Vec2 screenSize() const;
    /// The camera tagged "MainCamera", else the first camera of the scene.
    [[nodiscard]] Camera* mainCamera();
    [[nodiscard]] bool isPointerOverUI() const { return pointer_.isOverUI(); }
    /// Opens an http:// or https:// address in the system browser; anything else is refused.
    bool openUrl(const std::string& url);
    [[nodiscard]] std::string systemLanguage() const;

private:
    void applyPendingLoad();
    bool installScene(std::unique_ptr<Scene> scene);

    Backend* backend_;
    Prefs* prefs_;
    Log* log_;
    Time time_;
    Input input_;
    Resources resources_;
    AudioMixer mixer_;
    PointerSystem pointer_;
    std::unique_ptr<AdvertService> adverts_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::string> buildList_;
    std::optional<std::string> pendingLoad_;
    bool quitRequested_ = false;
};

} // namespace gh
