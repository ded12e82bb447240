#pragma once
// The real SDL backend for tests: a window on the display (under Xvfb in CI) or on SDL's
// dummy (screenless) driver with the software renderer, an engine on it with in-memory preferences, a
// log that is read back and a test advert service that stays open until clicked. Frames have
// a fixed length. Screenshots are read back as pixels.

#include "backends/sdl/SdlBackend.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "support/Sanitizers.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#if GH_TEST_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace gh::test {

inline std::string testDataDir() { return GRIDHOLD_TEST_DATA; }

inline bool hasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

#define GH_REQUIRE_DISPLAY()                                                                                                               \
    do {                                                                                                                                   \
        if (!::gh::test::hasDisplay()) GTEST_SKIP() << "no display (DISPLAY unset): run under xvfb-run to draw into a real window";        \
    } while (0)

/// RGBA pixels of a PNG file, origin at the top-left corner.
class Picture {
public:
    explicit Picture(const std::string& file) {
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    [[nodiscard]] bool loaded() const { return surface_ != nullptr; }
    [[nodiscard]] int width() const { return surface_ ? surface_->w : 0; }
    [[nodiscard]] int height() const { return surface_ ? surface_->h : 0; }
    struct Rgb {
        int r, g, b;
    };
    [[nodiscard]] Rgb at(int x, int y) const {
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {-1, -1, -1};
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    /// True when the pixel is within `tolerance` of the colour on every channel.
    [[nodiscard]] bool near(int x, int y, Rgb c, int tolerance = 8) const {
        Rgb p = at(x, y);
        return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
    }
    /// Pixels within the rectangle (top-left origin) that are near the colour.
    [[nodiscard]] int count(int x0, int y0, int w, int h, Rgb c, int tolerance = 8) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (near(x, y, c, tolerance)) ++n;
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

class SdlFixture : public ::testing::Test {
protected:
    /// How many log lines contain this text.
    int linesContaining(const std::string& text) const {
        int n = 0;
        for (auto& l : log.lines())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }
    enum class Screen { Display, Dummy };

    /// Opens the backend and the engine; false (the test should stop) when SDL cannot.
    bool open(Screen screen, int width = 1280, int height = 720, const char* audioDriver = "dummy",
              SdlRenderer renderer = SdlRenderer::Auto) {
        if (screen == Screen::Dummy) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        } else {
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
#if GH_TEST_ASAN
            // The display's GL driver and SDL's D-Bus connection keep memory to the end of the
            // process; the backend's own memory is checked by the tests on the dummy driver.
            __lsan_disable();
            leaksIgnored_ = true;
#endif
        }
        SDL_SetHint(SDL_HINT_AUDIODRIVER, audioDriver);
        log.setEcho(false);
        SdlOptions options;
        options.width = width;
        options.height = height;
        options.dataDir = GRIDHOLD_SOURCE_DATA; // the shipped fonts
        options.renderer = renderer;
        // Which renderer a display gets is remembered per test process, not in the user's cache.
        options.rendererNote = rendererNote();
        options.deviceFolder = deviceFolder;
        Result<std::unique_ptr<Backend>> window = createSdlBackend(options, log);
        if (!window) {
            ADD_FAILURE() << "no SDL backend: " << window.error();
            return false;
        }
        owner = std::move(*window);
        sdl = static_cast<SdlBackend*>(owner.get());
        sdl->setFixedFrameTime(1.f / 60.f);
        engine = std::make_unique<Engine>(*owner, prefs, log, testDataDir());
        auto service = std::make_unique<TestAdvertService>();
        ads = service.get();
        engine->setAdverts(std::move(service));
        return true;
    }

    static std::string rendererNote() { return ::testing::TempDir() + "gridhold_" + std::to_string(getpid()) + "_renderer.txt"; }

    /// Closes the engine and the backend; open() may follow.
    void close() {
        engine.reset();
        owner.reset();
#if GH_TEST_ASAN
        if (leaksIgnored_) __lsan_enable();
        leaksIgnored_ = false;
#endif
    }
    void TearDown() override {
        close();
        std::remove(rendererNote().c_str());
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine->step();
    }
    Scene& scene() { return engine->scene(); }

    /// A screenshot of the last frame, read back.
    std::unique_ptr<Picture> shoot(const std::string& name) {
        std::string file = ::testing::TempDir() + "gridhold_" + std::to_string(getpid()) + "_" + name + ".png";
        EXPECT_TRUE(sdl->saveScreenshot(file));
        return std::make_unique<Picture>(file);
    }

    // [SECTION] SDL events as the window system would send them
    Uint32 windowId() const { return SDL_GetWindowID(sdl->window()); }
    void pushMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId();
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void pushButton(bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId();
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    /// A finger event at window coordinates (converted to SDL's 0..1 touch coordinates).
    void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        int w = 0, h = 0;
        SDL_GetWindowSize(sdl->window(), &w, &h);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x / static_cast<float>(w);
        e.tfinger.y = y / static_cast<float>(h);
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    }
    void pushKey(SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = windowId();
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&e);
    }

    Log log;
    MemoryPrefs prefs;
    std::string deviceFolder = "/dev"; // where the backend looks for GPU device nodes
    std::unique_ptr<Backend> owner;
    SdlBackend* sdl = nullptr;
    std::unique_ptr<Engine> engine;
    TestAdvertService* ads = nullptr;

private:
    [[maybe_unused]] bool leaksIgnored_ = false;
};

} // namespace gh::test
