#pragma once
// What a backend gives the engine: the screen (the game view), frame timing, input events,
// rendering, audio output, the reader of the shipped data, the system language and the
// browser. Implemented by headless/HeadlessBackend and sdl/SdlBackend.

#include "runtime/FileReader.h"
#include "runtime/Math.h"

#include <string>

namespace gh {

class AudioMixer;
class Engine;
class Input;
class TextMetrics;
struct AudioClip;

class Backend {
public:
    virtual ~Backend() = default;

    /// Size of the game view in pixels ("the screen").
    [[nodiscard]] virtual Vec2 screenSize() const = 0;
    /// The shapes (width / height) the game view may take for the scene coming in: the largest
    /// view within that range fits the window, and bars fill the rest. A backend without a
    /// window of its own keeps its view as it is.
    virtual void setViewAspect(float /*minAspect*/, float /*maxAspect*/) {}
    /// Pixels per inch of the screen: as given (`--dpi`), else as the system tells, else 96.
    [[nodiscard]] virtual float pixelsPerInch() const { return givenDensity_ > 0 ? givenDensity_ : 96.f; }
    /// Stands in for a screen of that density (0: the system's again).
    void setPixelsPerInch(float ppi) { givenDensity_ = ppi > 0 ? ppi : 0; }
    /// True when the density was given rather than told by the system.
    [[nodiscard]] bool isDensityGiven() const { return givenDensity_ > 0; }
    /// The measurements of the label fonts, where the backend has them (null: none).
    [[nodiscard]] virtual TextMetrics* textMetrics() { return nullptr; }
    /// Unscaled seconds that the coming frame lasts.
    virtual float frameTime() = 0;
    /// Feeds the events since the last frame into `input`; asks the engine to quit on close.
    virtual void pollEvents(Engine& engine, Input& input) = 0;
    /// The reader of the game's shipped data (build list, scenes, resources).
    [[nodiscard]] virtual const FileReader& files() const { return standardFileReader(); }
    /// Draws the active scene.
    virtual void render(Engine&) {}

    /// Plays a clip on a channel of the mixer group ("Effects" or "Music"); returns a channel id or -1.
    virtual int playClip(const AudioClip&, float /*volume*/, const std::string& /*group*/, bool /*loop*/) { return -1; }
    virtual void stopChannel(int) {}
    virtual void mixerChanged(const AudioMixer&) {}

    /// The system language as a POSIX-style id ("ru_RU.UTF-8", "en", ...).
    [[nodiscard]] virtual std::string systemLanguage() const;
    /// Opens an http(s) address in the system browser, without a shell. False if not possible.
    virtual bool openUrl(const std::string& url);
    [[nodiscard]] virtual bool isHeadless() const { return false; }
    /// True on a phone or tablet (a phone's browser included), where the mobile UI applies.
    [[nodiscard]] virtual bool isPhone() const { return phone_; }
    /// Makes any backend behave as a phone's (`--phone`): to try the phone's looks on a desktop
    /// and to test them headless.
    void setPhone(bool on) { phone_ = on; }
    /// Frames timed by the clock and paced by the display, as a player's run has them, instead
    /// of the fixed frame time a script plays at (on), or back to that (off); false where the
    /// backend has no clock (headless).
    virtual bool setClockTime(bool /*on*/) { return false; }
    /// Writes the last drawn frame as PNG; false where the backend draws nothing.
    virtual bool saveScreenshot(const std::string& /*file*/) { return false; }

    /// A text field has the focus: the system's text input (the on-screen keyboard on phones)
    /// is wanted, or no longer.
    virtual void setTextInput(bool /*on*/) {}
    /// The system clipboard's text. Backends without one keep the text here, for the run.
    [[nodiscard]] virtual std::string clipboardText() const { return clipboard_; }
    virtual void setClipboardText(const std::string& text) { clipboard_ = text; }
    /// The address that a shared level's code follows (after '#') in a link that opens it: the
    /// game's page in a browser; empty where levels are shared as bare codes.
    [[nodiscard]] virtual std::string levelLinkBase() const { return linkBase_; }
    /// Gives any backend such an address (to try the browser's level links headless).
    void setLevelLinkBase(std::string base) { linkBase_ = std::move(base); }

private:
    std::string clipboard_;
    std::string linkBase_;
    bool phone_ = false;
    float givenDensity_ = 0;
};

} // namespace gh
