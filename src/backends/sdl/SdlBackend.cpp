#include "backends/sdl/SdlBackend.h"

#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlSceneRenderer.h"
#include "backends/sdl/SdlSpriteCache.h"
#include "runtime/Engine.h"
#include "runtime/Input.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/Ui.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <optional>

namespace gh {

namespace {
constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
constexpr float kMaxFrameTime = 0.1f;
constexpr Color kAdvertCard{0.1f, 0.11f, 0.14f, 1};
constexpr Color kAdvertText{0.96f, 0.96f, 0.96f, 1};
constexpr Color kAdvertHint{0.6f, 0.62f, 0.68f, 1};
// Beneath the data folder.
constexpr const char* kWindowIcon = "Resources/UI/AppIcon.svg";
constexpr int kWindowIconSize = 64;
#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif
#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr bool kPhoneBuild = true;
#else
constexpr bool kPhoneBuild = false;
#endif
// Taken while the program loads, before main(): the first frame's console line says how long a
// player waited for it.
const auto kProgramStart = std::chrono::steady_clock::now();

/// True when SDL fell back to a driver without a screen that nobody asked for.
bool isHeadlessDriverByDefault() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !asked || SDL_strcasestr(asked, driver) == nullptr;
}

// =============================================================================================
// [SECTION] the software OpenGL note
// =============================================================================================
// The note lists, a line each, the displays on which a start found only a software OpenGL. A
// line says what decides which OpenGL a start gets: SDL's version, the video driver and the
// display, the variables that steer Mesa's and GLVND's choice of driver, and the GPU device
// nodes (a driver installed later adds one). Another display, or one of these changed, is not
// on the list, and its first start looks at OpenGL again.
constexpr const char* kNoteHeader = "gridhold software OpenGL displays 1";
constexpr size_t kNoteLines = 32; // the newest; a virtual display may take a new number each time

/// The GPU device nodes under the device folder: Mesa's DRM nodes (dri/card0, dri/renderD128),
/// NVIDIA's own (nvidia0, nvidiactl) and WSL's (dxg). Without one of them, OpenGL on Linux can
/// only be a software rasteriser.
std::vector<std::string> gpuDevices(const std::string& folder) {
    std::vector<std::string> devices;
#if defined(__linux__)
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder + "/dri", ec), end; !ec && it != end; it.increment(ec))
        devices.push_back("dri/" + it->path().filename().string());
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (std::string name = it->path().filename().string(); name.rfind("nvidia", 0) == 0 || name == "dxg") devices.push_back(name);
    std::sort(devices.begin(), devices.end());
#else
    (void)folder;
#endif
    return devices;
}

std::string displaySignature(const std::vector<std::string>& devices) {
    SDL_version v;
    SDL_GetVersion(&v);
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string s = "sdl " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch) + "; video " +
                    (driver ? driver : "");
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
                             "__GLX_VENDOR_LIBRARY_NAME", "__EGL_VENDOR_LIBRARY_FILENAMES"}) {
        const char* value = std::getenv(name);
        if (value && *value) s += std::string("; ") + name + "=" + value;
    }
    for (const std::string& d : devices)
        s += "; device " + d;
    // One line each: no line breaks from the environment.
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::replace(s.begin(), s.end(), '\r', ' ');
    return s;
}

/// The displays of the note, oldest first; none when it is missing or not a note.
std::vector<std::string> readNote(const std::string& file) {
    std::string text;
    std::vector<std::string> lines;
    if (file.empty() || !readCacheFile(file, text)) return lines;
    size_t at = 0;
    bool header = true;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (header) {
            if (line != kNoteHeader) return {};
            header = false;
        } else if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

/// Adds the display to the note, or takes it off; false when the note cannot be written.
bool updateNote(const std::string& file, const std::string& display, bool software) {
    std::vector<std::string> lines = readNote(file);
    const bool had = std::find(lines.begin(), lines.end(), display) != lines.end();
    if (had) lines.erase(std::remove(lines.begin(), lines.end(), display), lines.end());
    if (!software && !had) return true;
    if (software) lines.push_back(display);
    if (lines.size() > kNoteLines) lines.erase(lines.begin(), lines.end() - kNoteLines);
    std::string text = std::string(kNoteHeader) + "\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return writeCacheFile(file, text);
}

/// The OpenGL renderer string of the renderer's context ("" when it is no OpenGL renderer).
std::string glRendererString(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char*(SDLCALL*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}
} // namespace

std::optional<SdlRenderer> sdlRendererByName(const std::string& name) {
    if (name == "auto") return SdlRenderer::Auto;
    if (name == "gpu") return SdlRenderer::Gpu;
    if (name == "software") return SdlRenderer::Software;
    return std::nullopt;
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

// =============================================================================================
// [SECTION] creation
// =============================================================================================

std::string sdlPrefPath() {
    char* path = SDL_GetPrefPath("Gridhold", "gridhold");
    if (!path) return "";
    std::string result = path;
    SDL_free(path);
    return result;
}

std::string sdlBasePath() {
    char* path = SDL_GetBasePath();
    if (!path) return "";
    std::string result = path;
    SDL_free(path);
    return result;
}

bool sdlLogIsTheConsole() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

void sdlLogLine(Log::Level level, const std::string& text) {
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, level == Log::Level::Error ? SDL_LOG_PRIORITY_ERROR : SDL_LOG_PRIORITY_INFO, "%s",
                   text.c_str());
}

Result<std::unique_ptr<Backend>> createSdlBackend(const SdlOptions& options, Log& log) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(log));
    if (Result<> opened = backend->open(options); !opened) return Error{opened.error()};
    return std::unique_ptr<Backend>(std::move(backend));
}

SdlBackend::SdlBackend(Log& log) : log_(&log) {}

SdlBackend::~SdlBackend() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    if (padsInit_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    audio_.reset();
    scene_.reset();
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) {
        TTF_Quit();
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    }
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

Result<> SdlBackend::open(const SdlOptions& options) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Phones keep the battle's 16:9 field across the screen: landscape only.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return Error{SDL_GetError()};
    videoInit_ = true;
    // Pads are welcome, not needed: without them the game is played as before. SDL tells of
    // the pads already plugged in as it tells of any later one.
    padsInit_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsInit_) SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "SDL: no game controllers (%s)", SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    if (isHeadlessDriverByDefault())
        return Error{std::string("no display (SDL found only its \"") + SDL_GetCurrentVideoDriver() + "\" driver)"};
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = options.width > 0 ? options.width : kDefaultWidth;
    int h = options.height > 0 ? options.height : kDefaultHeight;
    window_ = SDL_CreateWindow("Gridhold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) return Error{SDL_GetError()};
    SDL_SetWindowMinimumSize(window_, 320, 180);
    if (!createRenderer(options)) return Error{SDL_GetError()};
    if (!SDL_RenderTargetSupported(renderer_)) return Error{"the renderer cannot draw into textures"};
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 && mode.refresh_rate > 0)
        minFrameSeconds_ = 1.0 / mode.refresh_rate;
    scene_ = std::make_unique<SdlSceneRenderer>(*renderer_, *log_);
    software_ = rendererName() == "software";
    scene_->setWholePixels(software_);
    scene_->setStillLayer(software_);
    if (!options.dataDir.empty()) {
        setFontFiles(options.dataDir + "/" + SdlFonts::kRegularFile, options.dataDir + "/" + SdlFonts::kBoldFile);
        setWindowIcon(options.dataDir);
    }
    scene_->sprites().setRasterCache(options.rasterCache ? *options.rasterCache : SdlSpriteCache::defaultRasterCache());
    audio_ = std::make_unique<SdlAudio>(*log_);
    audio_->open();
    // The first frame does not wait for sounds to load: they start right after it.
    audio_->setLoadingHeld(true);
    updateView();
    log_->info("SDL: " + rendererName() + " renderer, view " + std::to_string(view_.w) + "x" + std::to_string(view_.h));
    return {};
}

bool SdlBackend::createSoftwareRenderer() {
    // Straight into the window's own pixels: without this SDL would put them on the screen
    // through an OpenGL texture, which brings back the start-up cost of OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    return renderer_ != nullptr;
}

bool SdlBackend::createRenderer(const SdlOptions& options) {
    SdlRenderer choice = options.renderer;
    // A renderer named to SDL itself (SDL_RENDER_DRIVER) is the player's own choice.
    if (choice == SdlRenderer::Auto && SDL_GetHint(SDL_HINT_RENDER_DRIVER)) choice = SdlRenderer::Gpu;
    // Phones and browsers draw with the GPU behind their OpenGL ES.
    if (kBrowser || kPhoneBuild) choice = choice == SdlRenderer::Auto ? SdlRenderer::Gpu : choice;
    const std::string note = options.rendererNote        ? *options.rendererNote
                             : userCacheFolder().empty() ? std::string()
                                                         : userCacheFolder() + "/renderer.txt";
    std::string display;
    if (choice == SdlRenderer::Auto) {
        const std::vector<std::string> devices = gpuDevices(options.deviceFolder);
#if defined(__linux__)
        // No GPU to drive: not even worth opening OpenGL to find its software rasteriser.
        if (devices.empty()) {
            if (createSoftwareRenderer()) {
                log_->info("SDL: no GPU device here (" + options.deviceFolder +
                           "/dri, nvidia*, dxg); drawing with SDL's software renderer");
                return true;
            }
            log_->info(std::string("SDL: the software renderer failed (") + SDL_GetError() + "); trying the accelerated one");
        }
#endif
        display = displaySignature(devices);
        const std::vector<std::string> noted = readNote(note);
        if (std::find(noted.begin(), noted.end(), display) != noted.end()) {
            if (createSoftwareRenderer()) {
                log_->info("SDL: software renderer, as an earlier start found only a software OpenGL on this display (" + note + ")");
                return true;
            }
            log_->info(std::string("SDL: the software renderer failed (") + SDL_GetError() + "); trying the accelerated one");
        }
    }
    if (choice == SdlRenderer::Software) {
        if (createSoftwareRenderer()) return true;
        log_->info(std::string("SDL: the software renderer failed (") + SDL_GetError() + "); trying the accelerated one");
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        log_->info(std::string("SDL: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        return createSoftwareRenderer();
    }
    if (choice != SdlRenderer::Auto) return true;
    const std::string gl = glRendererString(renderer_);
    if (!isSoftwareRasteriser(gl)) {
        if (!note.empty()) updateNote(note, display, false); // a GPU now, where there was none
        return true;
    }
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (!createSoftwareRenderer()) {
        log_->info(std::string("SDL: the software renderer failed (") + SDL_GetError() + "); drawing with OpenGL's " + gl);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        return renderer_ != nullptr;
    }
    const bool remembered = !note.empty() && updateNote(note, display, true);
    log_->info("SDL: the only OpenGL here is the software rasteriser \"" + gl + "\"; drawing with SDL's software renderer" +
               (remembered ? " (remembered in " + note + ")" : ""));
    return true;
}

void SdlBackend::setWindowIcon(const std::string& dataDir) {
    std::string file = dataDir + "/" + kWindowIcon;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, kWindowIconSize, kWindowIconSize) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!icon) {
        log_->error("SDL: [" + file + "] cannot load the window icon (" + SDL_GetError() + ")");
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// =============================================================================================
// [SECTION] view and time
// =============================================================================================

void SdlBackend::updateView() {
    if (!renderer_) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    outputW_ = w;
    outputH_ = h;
    view_ = viewInWindow(w, h, minAspect_, maxAspect_);
    // The density of the display the window is on (it may move to another one).
    float ddpi = 0;
#if defined(__EMSCRIPTEN__)
    // A browser's window is measured in CSS pixels, of which the page says how many make an
    // inch (web/pre.js); the drawing may have more pixels than that.
    const float cssPerInch =
        static_cast<float>(EM_ASM_DOUBLE(return Module.gridholdCssPixelsPerInch ? Module.gridholdCssPixelsPerInch() : 0;));
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    ddpi = ww > 0 ? cssPerInch * static_cast<float>(w) / static_cast<float>(ww) : 0;
#else
    // The display's own pixels, which a phone's window draws in one for one.
    if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(window_)), &ddpi, nullptr, nullptr) != 0) ddpi = 0;
#endif
    // Figures no screen has are a system's guess, not a measurement.
    systemDensity_ = ddpi >= 50 && ddpi <= 1200 ? ddpi : 0;
}

void SdlBackend::setViewAspect(float minAspect, float maxAspect) {
    if (!(minAspect > 0) || !std::isfinite(minAspect)) minAspect = 16.f / 9.f;
    if (!(maxAspect >= minAspect) || !std::isfinite(maxAspect)) maxAspect = minAspect;
    if (minAspect == minAspect_ && maxAspect == maxAspect_) return;
    minAspect_ = minAspect;
    maxAspect_ = maxAspect;
    updateView();
}

float SdlBackend::pixelsPerInch() const {
    if (isDensityGiven() || systemDensity_ <= 0) return Backend::pixelsPerInch();
    return systemDensity_;
}

TextMetrics* SdlBackend::textMetrics() { return &scene_->texts().fonts(); }

Vec2 SdlBackend::screenSize() const { return {static_cast<float>(view_.w), static_cast<float>(view_.h)}; }

bool SdlBackend::setClockTime(bool on) {
    if (on && fixedFrameTime_ > 0) {
        fixedBeforeClock_ = fixedFrameTime_;
        fixedFrameTime_ = 0;
        lastCounter_ = 0; // the clock starts with this frame
    } else if (!on && fixedBeforeClock_ > 0) {
        fixedFrameTime_ = fixedBeforeClock_;
        fixedBeforeClock_ = 0;
    }
    return true;
}

float SdlBackend::frameTime() {
    if (fixedFrameTime_ > 0) return fixedFrameTime_;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    if (lastCounter_ == 0) {
        lastCounter_ = now;
        return static_cast<float>(minFrameSeconds_);
    }
    const double dt = static_cast<double>(now - lastCounter_) / static_cast<double>(freq);
    lastCounter_ = now;
    return std::clamp(static_cast<float>(dt), 0.f, kMaxFrameTime);
}

// =============================================================================================
// [SECTION] events
// =============================================================================================

namespace {

/// The game's key for a key of the keyboard: F cycles the battle's speed, the digits (also on
/// the keypad) buy in a shop or set the speed, the arrows and W A S D move the focus, Enter
/// (Space, the keypad's Enter) presses, Tab goes round (with Shift, back), U upgrades, S sells,
/// N calls the next wave, + and - zoom.
std::optional<Key> gameKey(const SDL_Keysym& k) {
    switch (k.scancode) {
    case SDL_SCANCODE_F:
        return Key::SpeedCycle;
    case SDL_SCANCODE_1:
    case SDL_SCANCODE_KP_1:
        return Key::Digit1;
    case SDL_SCANCODE_2:
    case SDL_SCANCODE_KP_2:
        return Key::Digit2;
    case SDL_SCANCODE_3:
    case SDL_SCANCODE_KP_3:
        return Key::Digit3;
    case SDL_SCANCODE_4:
    case SDL_SCANCODE_KP_4:
        return Key::Digit4;
    case SDL_SCANCODE_5:
    case SDL_SCANCODE_KP_5:
        return Key::Digit5;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_W:
        return Key::W;
    case SDL_SCANCODE_A:
        return Key::A;
    case SDL_SCANCODE_S:
        return Key::S;
    case SDL_SCANCODE_D:
        return Key::D;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
        return Key::Enter;
    case SDL_SCANCODE_TAB:
        return (k.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab;
    case SDL_SCANCODE_U:
        return Key::U;
    case SDL_SCANCODE_N:
        return Key::N;
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_KP_PLUS:
        return Key::ZoomIn;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS:
        return Key::ZoomOut;
    default:
        return std::nullopt;
    }
}

/// Keys that go on acting while held (the keyboard's repeat): the ones that move.
bool repeats(Key key) {
    switch (key) {
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right:
    case Key::W:
    case Key::A:
    case Key::S:
    case Key::D:
    case Key::Tab:
    case Key::BackTab:
    case Key::ZoomIn:
    case Key::ZoomOut:
        return true;
    default:
        return false;
    }
}

std::optional<PadButton> padButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::Right;
    default:
        return std::nullopt;
    }
}

/// A stick's axis from SDL's -32768..32767 (y down) to -1..1 (y up), in steps of a twentieth:
/// a stick held still sends a stream of tiny changes that no one needs to see.
float stickValue(Sint16 raw, bool flip) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
    return std::round((flip ? -v : v) * 20.f) / 20.f;
}

} // namespace

Vec2 SdlBackend::windowToScreen(float wx, float wy) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // High-DPI: window coordinates are points, the view is in drawable pixels.
    float sx = ww > 0 ? static_cast<float>(outputW_) / static_cast<float>(ww) : 1.f;
    float sy = wh > 0 ? static_cast<float>(outputH_) / static_cast<float>(wh) : 1.f;
    float x = wx * sx - static_cast<float>(view_.x);
    float y = wy * sy - static_cast<float>(view_.y);
    return {x, static_cast<float>(view_.h) - y};
}

void SdlBackend::pointer(Engine& engine, Input& input, PointerAction action, Vec2 screen) {
    lastPointer_ = screen;
    if (engine.adverts().isShowing()) {
        // The card takes the click; a press that began before it still ends for the game.
        if (action == PointerAction::Press) {
            engine.adverts().close();
            swallowRelease_ = true;
        } else if (action == PointerAction::Release && gameHeld_) {
            gameHeld_ = false;
            input.releasePointer();
        }
        return;
    }
    if (action == PointerAction::Release && swallowRelease_) {
        swallowRelease_ = false;
        input.movePointer(screen);
        return;
    }
    input.movePointer(screen);
    if (action == PointerAction::Press) {
        gameHeld_ = true;
        input.pressPointer();
    } else if (action == PointerAction::Release) {
        gameHeld_ = false;
        input.releasePointer();
    }
}

void SdlBackend::pinchTo(Input& input, Vec2 first, Vec2 second) {
    Vec2 beforeA = firstFinger_, beforeB = secondFinger_;
    firstFinger_ = first;
    secondFinger_ = second;
    float before = std::hypot(beforeA.x - beforeB.x, beforeA.y - beforeB.y);
    float now = std::hypot(first.x - second.x, first.y - second.y);
    // Fingers on top of each other give no sensible spread.
    if (before < 1 || now < 1) return;
    input.movePinch((beforeA + beforeB) * 0.5f, (first + second) * 0.5f, now / before);
}

// Told on the platform's console, not in the game's log: a replay played headless has no pads,
// and its log must read as the recorded run's did.
void SdlBackend::openPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "SDL: a game controller could not be opened (%s)", SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    for (auto& [known, open] : pads_)
        if (known == id) {
            SDL_GameControllerClose(pad); // told twice (plugged in before SDL was asked)
            return;
        }
    pads_.emplace_back(id, pad);
    const char* name = SDL_GameControllerName(pad);
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "SDL: game controller \"%s\" plugged in", name ? name : "?");
}

void SdlBackend::closePad(Input& input, int instanceId) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const auto& p) { return p.first == instanceId; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "SDL: a game controller was taken out");
    // What the last pad held is let go: no button stays down, no stick stays pushed.
    if (pads_.empty()) input.releaseAllPads();
}

void SdlBackend::pollEvents(Engine& engine, Input& input) {
    SDL_Event e;
    // Where presenting does not wait for the display (a virtual screen, vsync off, or no frame
    // drawn because nothing changed), keep to the display's rate by sleeping in the event wait
    // until the next frame is due, taking events as they come. A browser paces frames itself,
    // and a fixed frame time (a script, a replay) plays as fast as it can.
    if (!kBrowser && fixedFrameTime_ <= 0 && lastCounter_ != 0) {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        for (;;) {
            const double left = minFrameSeconds_ - static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / freq;
            if (left < 0.001) break;
            if (SDL_WaitEventTimeout(&e, static_cast<int>(left * 1000.0))) handleEvent(engine, input, e);
        }
    }
    setViewAspect(engine.scene().designAspect, engine.scene().widestAspect());
    updateView(); // cheap, and catches every change of the drawable size (resize, DPI, fullscreen)
    audio_->setMixer(engine.mixer());
    while (SDL_PollEvent(&e))
        handleEvent(engine, input, e);
}

void SdlBackend::handleEvent(Engine& engine, Input& input, const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        engine.quit();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine.quit();
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground(engine);
        if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            updateView();
            if (software_) frameDrawn_ = false; // the window's pixels are made anew
        }
        // The window lost what it showed (uncovered, shown again): the frame is shown again.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            windowStale_ = true;
        // The pointer that leaves the window stops hovering, unless a drag is going on.
        if (e.window.event == SDL_WINDOWEVENT_LEAVE && !gameHeld_ && !fingerDown_) input.movePointer({-1e6f, -1e6f});
        // A player who turns to another window, or minimises this one, is not watching.
        if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) && reportFocusLoss_)
            input.loseFocus();
        break;
    // A phone may end an app in the background without a word: the progress is written
    // when it leaves, and its sound waits until it is back. A browser tab that is hidden
    // counts the same.
    case SDL_APP_WILLENTERBACKGROUND: // a phone: another app came to the front, or the screen went off
        if (reportFocusLoss_) input.loseFocus();
        enterBackground(engine);
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        enterBackground(engine);
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_RENDER_DEVICE_RESET:
        scene_->clearTextures();
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        break;
    case SDL_RENDER_TARGETS_RESET: // the pixels of the frame texture and of the still layer are gone
        scene_->forgetLayer();
        frameDrawn_ = false;
        windowStale_ = true;
        break;
    case SDL_TEXTINPUT:
        input.typeText(e.text.text);
        break;
    case SDL_KEYDOWN:
        switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_BACKSPACE:
            input.pressEditKey(Input::EditKey::Backspace);
            break;
        case SDL_SCANCODE_DELETE:
            input.pressEditKey(Input::EditKey::Delete);
            break;
        case SDL_SCANCODE_LEFT:
            input.pressEditKey(Input::EditKey::Left);
            break;
        case SDL_SCANCODE_RIGHT:
            input.pressEditKey(Input::EditKey::Right);
            break;
        case SDL_SCANCODE_HOME:
            input.pressEditKey(Input::EditKey::Home);
            break;
        case SDL_SCANCODE_END:
            input.pressEditKey(Input::EditKey::End);
            break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            input.pressEditKey(Input::EditKey::Enter);
            break;
        default:
            break;
        }
        if (e.key.repeat) {
            if (std::optional<Key> key = gameKey(e.key.keysym); key && repeats(*key) && !textInput_) input.pressKey(*key);
            break;
        }
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
            if (engine.adverts().isShowing())
                engine.adverts().close();
            else
                input.pressEscape();
        } else if (std::optional<Key> key = gameKey(e.key.keysym); key && !textInput_) {
            // While a text field has the focus, letters, digits and arrows edit its text.
            input.pressKey(*key);
        } else if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
            bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            updateView();
        }
        break;
    // Game controllers: every pad plugged in counts as one.
    case SDL_CONTROLLERDEVICEADDED:
        openPad(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closePad(input, e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (std::optional<PadButton> b = padButton(e.cbutton.button)) {
            if (e.type == SDL_CONTROLLERBUTTONUP)
                input.releasePad(*b);
            else if (engine.adverts().isShowing())
                engine.adverts().close(); // any button closes the advert card, as a click does
            else
                input.pressPad(*b);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            input.movePadAxis(PadAxis::LeftX, stickValue(e.caxis.value, false));
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            input.movePadAxis(PadAxis::LeftY, stickValue(e.caxis.value, true));
        break;
    // Touches also arrive as synthetic mouse events (and clicks as synthetic touches); each
    // is taken once, from its own kind of event.
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            pointer(engine, input, PointerAction::Move,
                    windowToScreen(static_cast<float>(e.motion.x) + 0.5f, static_cast<float>(e.motion.y) + 0.5f));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            pointer(engine, input, e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release,
                    windowToScreen(static_cast<float>(e.button.x) + 0.5f, static_cast<float>(e.button.y) + 0.5f));
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID && !engine.adverts().isShowing()) {
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            input.turnWheel(notches);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        Vec2 at = windowToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        bool primary = fingerDown_ && e.tfinger.touchId == fingerTouch_ && e.tfinger.fingerId == fingerId_;
        bool second = secondDown_ && e.tfinger.touchId == secondTouch_ && e.tfinger.fingerId == secondId_;
        if (e.type == SDL_FINGERDOWN && !fingerDown_) {
            fingerDown_ = true;
            fingerTouch_ = e.tfinger.touchId;
            fingerId_ = e.tfinger.fingerId;
            primary = true;
        } else if (e.type == SDL_FINGERDOWN) {
            if (!secondDown_) { // a second finger starts a pinch; any further one is ignored
                secondDown_ = true;
                secondTouch_ = e.tfinger.touchId;
                secondId_ = e.tfinger.fingerId;
                secondFinger_ = at;
            }
            break;
        }
        if (second) {
            if (e.type == SDL_FINGERUP)
                secondDown_ = false;
            else
                pinchTo(input, firstFinger_, at);
            break;
        }
        if (!primary) break;
        if (e.type == SDL_FINGERMOTION && secondDown_) pinchTo(input, at, secondFinger_);
        firstFinger_ = at;
        PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Press
                               : e.type == SDL_FINGERUP ? PointerAction::Release
                                                        : PointerAction::Move;
        if (e.type == SDL_FINGERUP) fingerDown_ = secondDown_ = false; // the pinch ends with the first finger
        pointer(engine, input, action, at);
        break;
    }
    default:
        break;
    }
}

// =============================================================================================
// [SECTION] drawing
// =============================================================================================

bool SdlBackend::ensureFrameTarget() {
    if (software_) {
        // Drawn straight into the window's pixels: a view in another place is drawn whole.
        if (frameW_ != view_.w || frameH_ != view_.h || frameX_ != view_.x || frameY_ != view_.y) {
            frameW_ = view_.w;
            frameH_ = view_.h;
            frameX_ = view_.x;
            frameY_ = view_.y;
            frameDrawn_ = false;
        }
        return true;
    }
    if (frame_ && frameW_ == view_.w && frameH_ == view_.h) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view_.w, view_.h);
    frameW_ = view_.w;
    frameH_ = view_.h;
    frameDrawn_ = false;
    if (!frame_) {
        log_->error(std::string("SDL: cannot make the frame texture (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

void SdlBackend::drawAdvertCard() {
    scene_->clearTo(kAdvertCard);
    float w = static_cast<float>(view_.w), h = static_cast<float>(view_.h);
    scene_->drawCentredText("Test advert", std::max(1, static_cast<int>(h * 0.09f)), true, kAdvertText, 0, h * 0.3f, w, h * 0.25f);
    scene_->drawCentredText("Click to close", std::max(1, static_cast<int>(h * 0.035f)), false, kAdvertHint, 0, h * 0.58f, w, h * 0.1f);
}

void SdlBackend::render(Engine& engine) {
    const ViewRect before = view_;
    setViewAspect(engine.scene().designAspect, engine.scene().widestAspect());
    // A scene that arrived this frame may want another aspect than the one it was laid out in.
    if (view_.w != before.w || view_.h != before.h) Ui::layout(engine, engine.scene());
    if (!ensureFrameTarget()) return;
    scene_->draw(engine, view_.w, view_.h);
    if (engine.adverts().isShowing()) drawAdvertCard();
    // A frame like the last one drawn is not drawn again, nor shown again while the window
    // still shows it: a standing screen sleeps in the event wait between its frames.
    const bool redraw = !frameDrawn_ || scene_->changed();
    if (!redraw && !windowStale_) {
        scene_->endFrame();
        return;
    }
    windowStale_ = false;
    const SDL_Rect view{view_.x, view_.y, view_.w, view_.h};
    auto clearWindow = [this] {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    };
    framesDrawn_ += redraw ? 1 : 0;
    ++framesShown_;
    if (software_) {
        // SDL's software renderer draws into the window's own pixels, which keep the frame and
        // the bars beside it until the window is made anew (a new size).
        SDL_SetRenderTarget(renderer_, nullptr);
        if (redraw) {
            if (!frameDrawn_) clearWindow();
            SDL_RenderSetViewport(renderer_, &view);
            scene_->play();
            SDL_RenderSetViewport(renderer_, nullptr);
        }
    } else {
        if (redraw) {
            SDL_SetRenderTarget(renderer_, frame_);
            scene_->play();
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        clearWindow();
        SDL_RenderCopy(renderer_, frame_, nullptr, &view);
    }
    SDL_RenderPresent(renderer_);
    if (!frameDrawn_ && !firstFrameShown_) {
        // To the platform's console, not the game's log: a replay played headless has no
        // window, and its log must read as the recorded run's did.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kProgramStart).count();
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "SDL: first frame drawn %lld ms after start", static_cast<long long>(ms));
    }
    frameDrawn_ = true;
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        audio_->setLoadingHeld(false);
    }
    scene_->endFrame();
}

bool SdlBackend::saveScreenshot(const std::string& file) {
    if ((!software_ && !frame_) || !frameDrawn_) {
        log_->error("SDL: [" + file + "] no frame drawn yet; no screenshot");
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, frameW_, frameH_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // The last frame drawn: in the window's pixels, or in the frame texture.
    const SDL_Rect drawn{frameX_, frameY_, frameW_, frameH_};
    SDL_SetRenderTarget(renderer_, software_ ? nullptr : frame_);
    int rc = SDL_RenderReadPixels(renderer_, software_ ? &drawn : nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    bool ok = rc == 0;
    if (ok) {
        // The view is opaque; drop whatever alpha the drawing left in the target.
        for (int y = 0; y < s->h; ++y) {
            auto* row = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
            for (int x = 0; x < s->w; ++x)
                row[x * 4 + 3] = 255;
        }
        ok = IMG_SavePNG(s, file.c_str()) == 0;
    }
    if (!ok) log_->error("SDL: [" + file + "] cannot write the screenshot (" + SDL_GetError() + ")");
    SDL_FreeSurface(s);
    return ok;
}

// =============================================================================================
// [SECTION] audio, language, queries
// =============================================================================================

int SdlBackend::playClip(const AudioClip& clip, float volume, const std::string& group, bool loop) {
    return audio_->play(clip, volume, group, loop);
}

void SdlBackend::stopChannel(int channel) { audio_->stop(channel); }

void SdlBackend::mixerChanged(const AudioMixer& mixer) { audio_->setMixer(mixer); }

bool SdlBackend::hasAudio() const { return audio_ && audio_->isOpen(); }

int SdlBackend::channelVolume(int handle) const { return audio_ ? audio_->channelVolume(handle) : -1; }

bool SdlBackend::isChannelPlaying(int handle) const { return audio_ && audio_->isPlaying(handle); }

std::string SdlBackend::clipboardText() const {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

#ifdef __EMSCRIPTEN__
namespace {
// In a browser SDL keeps copied text to itself; the page's clipboard gets it too.
EM_JS(void, pageCopy, (const char* text), {
    if (navigator.clipboard)
        navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) { console.warn('APP: cannot copy to the clipboard: ' + e); });
});
// The page's own address, without its query and '#' part, into `out` (of `size` bytes).
EM_JS(void, pageAddress, (char* out, int size), { stringToUTF8(location.origin + location.pathname, out, size); });
} // namespace
#endif

void SdlBackend::setClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
#ifdef __EMSCRIPTEN__
    pageCopy(text.c_str());
#endif
}

std::string SdlBackend::levelLinkBase() const {
#ifdef __EMSCRIPTEN__
    char address[4096] = {};
    pageAddress(address, static_cast<int>(sizeof address));
    return address;
#else
    return Backend::levelLinkBase();
#endif
}

void SdlBackend::setTextInput(bool on) {
    textInput_ = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

std::string SdlBackend::systemLanguage() const {
    std::string result;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            result = locales[0].language;
            if (locales[0].country) result += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
    }
    if (result.empty() || result == "C" || result == "POSIX") return Backend::systemLanguage();
    return result;
}

void SdlBackend::enterBackground(Engine& engine) {
    engine.prefs().flush();
    if (background_) return;
    background_ = true;
    audio_->setPaused(true);
}

void SdlBackend::enterForeground() {
    if (!background_) return;
    background_ = false;
    audio_->setPaused(false);
    lastCounter_ = 0; // the time away is no frame of the game
}

bool SdlBackend::openUrl(const std::string& url) {
    // SDL hands the address to the platform (xdg-open without a shell, an Android intent,
    // window.open in a browser).
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log_->error("APP: [" + url + "] cannot open the address (" + SDL_GetError() + ")");
    return false;
}

bool SdlBackend::isPhone() const {
    if (Backend::isPhone()) return true;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return true;
#elif defined(__EMSCRIPTEN__)
    return EM_ASM_INT(return Module.gridholdIsPhone && Module.gridholdIsPhone() ? 1 : 0;) != 0;
#else
    return false;
#endif
}

void SdlBackend::setFontFiles(const std::string& regular, const std::string& bold) { scene_->texts().setFontFiles(regular, bold); }

bool SdlBackend::drawsInSoftware() const { return software_; }

void SdlBackend::setStillLayer(bool on) {
    scene_->setStillLayer(on && software_);
    frameDrawn_ = false;
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
    return info.name;
}

size_t SdlBackend::textRasterisations() const { return scene_->texts().rasterisations(); }

size_t SdlBackend::cachedTexts() const { return scene_->texts().size(); }

} // namespace gh
