#pragma once
// The desktop backend on SDL2.
//   implements: screenSize (the letterboxed game view inside the window), files (the shipped
//   data through SDL_RWops, SdlFileReader), frameTime (measured, clamped), pollEvents (after
//   sleeping in the event wait until the frame is due; mouse and first touch as the primary pointer, the mouse
//   wheel, a second finger's pinch, Escape and Android Back, the game's keys (the speed,
//   the digits, the arrows and W A S D, Enter and Space, Tab, U, N, + and -; the moving ones
//   repeat while held), game controllers (SDL's game controller support: every pad plugged in,
//   unplugged and plugged again while the game runs, as one: buttons, d-pad, the left stick),
//   focus loss and the app going to the background, window close and resize, the
//   test-advert card's click), render (through
//   SdlSceneRenderer into a frame texture, drawn only when it differs from the last), playClip/stopChannel/mixerChanged (SdlAudio),
//   systemLanguage (SDL's preferred locales), saveScreenshot (PNG of the last drawn frame),
//   the window icon and the label fonts from the game data, clipboardText/setClipboardText
//   (the system clipboard), setTextInput (SDL text input, the on-screen keyboard on phones;
//   typed text and editing keys go to Input); also createSdlBackend, sdlPrefPath and
//   sdlBasePath.
// SDL headers stay out of this file: main() includes it.

#include "backends/sdl/SdlFileReader.h"
#include "runtime/Backend.h"
#include "runtime/Display.h"
#include "runtime/Log.h"
#include "runtime/Result.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace gh {

class SdlAudio;
class SdlSceneRenderer;

/// How the window is drawn. `Auto` draws with the graphics card through SDL's accelerated renderer,
/// unless the only OpenGL there is a software rasteriser (Mesa's llvmpipe, softpipe or swrast,
/// as on a machine or virtual display without a GPU): SDL's own software renderer then draws
/// straight into the window, which opens several times sooner and draws a frame faster. On
/// Linux without any GPU device node OpenGL is not even opened to find that out.
enum class SdlRenderer { Auto, Gpu, Software };

struct SdlOptions {
    int width = 0, height = 0; // 0: a default window (1280x720)
    bool fullscreen = false;
    std::string dataDir; // the game data: the label fonts (Fonts/) and the window icon
    /// Folder for rasterised SVGs; unset: the per-user cache folder, "": keep none.
    std::optional<std::string> rasterCache;
    SdlRenderer renderer = SdlRenderer::Auto;
    /// File that remembers that this display has only a software OpenGL, so that the next start
    /// goes straight to the software renderer; unset: in the per-user cache folder, "": none.
    std::optional<std::string> rendererNote;
    /// Where the GPU device nodes are looked for (Linux).
    std::string deviceFolder = "/dev";
};

/// The renderer named on a command line ("auto", "gpu", "software"); nullopt for anything else.
std::optional<SdlRenderer> sdlRendererByName(const std::string& name);
/// True for an OpenGL renderer string of a rasteriser that runs on the processor.
bool isSoftwareRasteriser(const std::string& glRenderer);

/// Opens the window, or says why not (no display).
Result<std::unique_ptr<Backend>> createSdlBackend(const SdlOptions& options, Log& log);
/// The per-user data folder (ends with '/'), or "" when SDL cannot name one. Needs no display.
std::string sdlPrefPath();
/// The folder of the running program (ends with '/'), or "" where SDL cannot tell.
std::string sdlBasePath();
/// True where SDL's log, not standard error, reaches the platform's console (Android).
bool sdlLogIsTheConsole();
/// Writes one log line through SDL_Log.
void sdlLogLine(Log::Level level, const std::string& text);

class SdlBackend : public Backend {
public:
    /// The game view inside the window's drawable area, in drawable pixels from its top-left corner.
    using ViewRect = gh::ViewRect;

    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    [[nodiscard]] Vec2 screenSize() const override;
    void setViewAspect(float minAspect, float maxAspect) override;
    [[nodiscard]] float pixelsPerInch() const override;
    [[nodiscard]] TextMetrics* textMetrics() override;
    [[nodiscard]] const FileReader& files() const override { return files_; }
    float frameTime() override;
    void pollEvents(Engine& engine, Input& input) override;
    void render(Engine& engine) override;
    int playClip(const AudioClip& clip, float volume, const std::string& group, bool loop) override;
    void stopChannel(int channel) override;
    void mixerChanged(const AudioMixer& mixer) override;
    [[nodiscard]] std::string systemLanguage() const override;
    bool openUrl(const std::string& url) override;
    [[nodiscard]] bool isPhone() const override;
    bool saveScreenshot(const std::string& file) override;
    [[nodiscard]] std::string clipboardText() const override;
    [[nodiscard]] std::string levelLinkBase() const override;
    void setTextInput(bool on) override;
    void setClipboardText(const std::string& text) override;

    // [SECTION] for tests, benchmarks and tools
    [[nodiscard]] ViewRect view() const { return view_; }
    /// A fixed frame time instead of the measured one (0: measured again).
    void setFixedFrameTime(float seconds) { fixedFrameTime_ = seconds; }
    bool setClockTime(bool on) override;
    /// Whether losing focus reaches the game (it pauses a battle). Off where a script or a
    /// replay plays, and other windows coming and going must not change its battle.
    void setReportFocusLoss(bool report) { reportFocusLoss_ = report; }
    /// How many game controllers are plugged in and open.
    [[nodiscard]] size_t padCount() const { return pads_.size(); }
    /// Font files for labels (by default the DejaVu Sans of the game data's Fonts/).
    void setFontFiles(const std::string& regular, const std::string& bold);
    [[nodiscard]] std::string rendererName() const;
    /// True when the window is drawn by SDL's software renderer.
    [[nodiscard]] bool drawsInSoftware() const;
    [[nodiscard]] bool hasAudio() const;
    /// True while the app is in the background (its sound held).
    [[nodiscard]] bool isInBackground() const { return background_; }
    /// SDL_mixer's volume (0..128) of what a playClip handle started, or -1 once it is stopped.
    [[nodiscard]] int channelVolume(int handle) const;
    /// True while the sound a playClip handle started is playing.
    [[nodiscard]] bool isChannelPlaying(int handle) const;
    /// How many times a label's text was rasterised so far (cached texts are not).
    [[nodiscard]] size_t textRasterisations() const;
    [[nodiscard]] size_t cachedTexts() const;
    [[nodiscard]] SDL_Window* window() const { return window_; }
    /// Frames drawn so far, and frames put on the screen (a frame is drawn only when it differs
    /// from the last one, and shown again when the window lost it).
    [[nodiscard]] size_t framesDrawn() const { return framesDrawn_; }
    [[nodiscard]] size_t framesShown() const { return framesShown_; }
    /// Whether the software renderer keeps what stands still in a layer of its own (on by
    /// default with it; off draws every frame whole, for comparing the two).
    void setStillLayer(bool on);

private:
    bool textInput_ = false; // a text field has the focus
    friend Result<std::unique_ptr<Backend>> createSdlBackend(const SdlOptions&, Log&);
    explicit SdlBackend(Log& log);
    Result<> open(const SdlOptions& options);
    void updateView();
    [[nodiscard]] Vec2 windowToScreen(float windowX, float windowY) const;
    void handleEvent(Engine& engine, Input& input, const SDL_Event& e);
    enum class PointerAction { Move, Press, Release };
    void pointer(Engine& engine, Input& input, PointerAction action, Vec2 screen);
    /// The two fingers moved to these screen points: feeds the pinch's step.
    void pinchTo(Input& input, Vec2 first, Vec2 second);
    /// A game controller was plugged in (SDL's device index) or taken out (its instance id).
    void openPad(int deviceIndex);
    void closePad(Input& input, int instanceId);
    bool createRenderer(const SdlOptions& options);
    bool createSoftwareRenderer();
    /// The frame texture (the GPU) or the window's pixels (the software renderer) ready for a
    /// frame of the view's size; false when the texture cannot be made.
    bool ensureFrameTarget();
    void setWindowIcon(const std::string& dataDir);
    void enterBackground(Engine& engine);
    void enterForeground();
    void drawAdvertCard();

    Log* log_;
    SdlFileReader files_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr; // the GPU draws the game view here, then copies it into the window
    int frameW_ = 0, frameH_ = 0;
    int frameX_ = 0, frameY_ = 0; // where the view was in the window when last drawn (software)
    bool frameDrawn_ = false;
    bool firstFrameShown_ = false; // the first frame was ever presented (frameDrawn_ is per frame texture)
    bool windowStale_ = true;      // the window lost what it showed: the frame is shown again
    bool software_ = false;        // drawn by SDL's software renderer
    size_t framesDrawn_ = 0, framesShown_ = 0;
    std::unique_ptr<SdlSceneRenderer> scene_;
    std::unique_ptr<SdlAudio> audio_;
    bool videoInit_ = false;
    bool padsInit_ = false;
    std::vector<std::pair<int, SDL_GameController*>> pads_; // by instance id

    float minAspect_ = 16.f / 9.f, maxAspect_ = 16.f / 9.f;
    ViewRect view_;
    float systemDensity_ = 0; // pixels per inch as the system tells (0: it does not)
    int outputW_ = 1, outputH_ = 1;

    bool background_ = false;
    float fixedFrameTime_ = 0;
    float fixedBeforeClock_ = 0; // the fixed frame time that setClockTime(true) put aside
    bool reportFocusLoss_ = true;
    unsigned long long lastCounter_ = 0;
    double minFrameSeconds_ = 1.0 / 60.0;

    // The primary pointer: the mouse, or the first finger down.
    bool fingerDown_ = false;
    long long fingerTouch_ = 0, fingerId_ = 0;
    bool gameHeld_ = false;       // the game saw a press that was not released yet
    bool swallowRelease_ = false; // the press closed the advert card; its release is not the game's
    Vec2 lastPointer_{};
    // Where the first finger is, and a second one that makes a pinch with it.
    Vec2 firstFinger_{};
    bool secondDown_ = false;
    long long secondTouch_ = 0, secondId_ = 0;
    Vec2 secondFinger_{};
};

} // namespace gh
