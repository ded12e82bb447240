#pragma once
// Replays: every input that reaches the game, written down frame by frame, and played back to
// the same end.
//
// A recording (`--record FILE`) keeps what the game starts from (the scene or the level played,
// the preference store, the player's saved levels and the editor's draft, the screen, the
// system language, the advert service) and then, for every drawn frame,
// its frame time, how many simulation frames it ran, and the inputs fed before it: pointer,
// wheel and pinch, keys, focus loss, text typed and text-editing keys, what the game read from
// the clipboard, a script's UI clicks, drop-downs and sliders, speed changes, scene loads and
// preference edits, and the screen's size whenever it changes. A
// playback (`--replay FILE`, in a window or headless) feeds the same inputs at the same frames
// with the same frame times, so it ends in the same state.
//
// The file is JSON. It names the game data it was made with (a SHA-256 digest of the data
// folder); one made with other data is refused, since it would play another battle. Every
// value is checked before anything plays: a damaged or hostile file is refused with one line
// that says what is wrong, never half played.

#include "runtime/Backend.h"
#include "runtime/Engine.h"
#include "runtime/Input.h"
#include "runtime/Json.h"
#include "runtime/Prefs.h"
#include "runtime/Result.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gh {

/// A digest of every file of the game data folder (names and contents), as 64 hex digits, or
/// why the folder cannot be read.
Result<std::string> dataVersion(const std::string& dataDir);

struct Replay {
    static constexpr const char* kFormat = "gridhold-replay";
    static constexpr int kVersion = 1;

    /// A run of drawn frames alike: the same frame time and simulation frames each.
    struct Frame {
        float frameTime = 0;
        int frames = 1;     // simulation frames of each drawn frame
        uint64_t count = 1; // drawn frames in the run
    };
    struct Event {
        uint64_t frame = 0; // the drawn frame it was fed before
        InputEvent input;
        int screenW = 0, screenH = 0; // a change of the screen (kind Screen)
        bool isScreen = false;
    };

    std::string data;  // dataVersion() of the recording's data
    std::string scene; // the start scene ("" when the first event loads one)
    int screenW = 0, screenH = 0;
    std::string language;
    std::string ads = "test"; // the advert service: none, test or never
    bool phone = false;       // played as on a phone (its battle UI and opening zoom)
    float pixelsPerInch = 0;  // the screen's density (0: the playing screen's own)
    json prefs = json::object();
    std::map<std::string, std::string> levels; // the player's saved levels by file key, as stored
    std::optional<std::string> draft;          // the editor's draft, as stored (none: no draft)
    std::string level;                         // a level document the run started in the battle of (--level); "" for none
    std::vector<Frame> frames;
    std::vector<Event> events;

    [[nodiscard]] json toJson() const;
    /// Puts back what the recording started from: its preference values into `prefs`, the
    /// player's saved levels and the editor's draft into memory (a playback never touches the
    /// disk's).
    void restoreStart(Prefs& prefs) const;
    /// Reads and checks a whole replay; the line that says why when it is refused.
    /// `buildList` names the scenes it may load; `dataVersion` is this game's.
    static Result<Replay> load(const std::string& file, const std::vector<std::string>& buildList, const std::string& dataVersion);
    static Result<Replay> fromJson(const json& j, const std::vector<std::string>& buildList, const std::string& dataVersion);
};

/// Writes every drawn frame of an engine into a Replay; `write` saves it (atomically).
class ReplayRecorder : public StepObserver {
public:
    ReplayRecorder(Replay start) : replay_(std::move(start)) {}
    void stepped(Engine& engine, const StepRecord& record) override;
    Result<> write(const std::string& file) const;
    [[nodiscard]] const Replay& replay() const { return replay_; }

private:
    Replay replay_;
    uint64_t drawn_ = 0;
    int lastW_ = -1, lastH_ = -1;
};

/// The backend of a playback: frame times, screen, language and inputs from the replay, the
/// picture (and in a window its close button) from the backend it wraps.
class ReplayBackend : public Backend {
public:
    ReplayBackend(Backend& inner, const Replay& replay);
    /// What one recorded input is fed into (the engine, its input, the frame).
    struct Feed;

    /// True once every recorded frame has been played.
    [[nodiscard]] bool finished() const { return run_ >= replay_->frames.size(); }
    /// Plays the next recorded drawn frame on the engine (its inputs, then its simulation frames).
    void playFrame(Engine& engine);

    [[nodiscard]] Vec2 screenSize() const override { return screen_; }
    float frameTime() override;
    void pollEvents(Engine& engine, Input& input) override;
    void render(Engine& engine) override { inner_->render(engine); }
    int playClip(const AudioClip& clip, float volume, const std::string& group, bool loop) override {
        return inner_->playClip(clip, volume, group, loop);
    }
    void stopChannel(int channel) override { inner_->stopChannel(channel); }
    void mixerChanged(const AudioMixer& mixer) override { inner_->mixerChanged(mixer); }
    [[nodiscard]] std::string systemLanguage() const override { return replay_->language; }
    bool openUrl(const std::string&) override { return true; } // a replay opens no browser
    [[nodiscard]] bool isHeadless() const override { return inner_->isHeadless(); }
    [[nodiscard]] bool isPhone() const override { return replay_->phone; }
    bool saveScreenshot(const std::string& file) override { return inner_->saveScreenshot(file); }
    /// The recorded clipboard reads, in their order. What the playback copies stays in the
    /// playback: the player's clipboard is left alone.
    [[nodiscard]] std::string clipboardText() const override;
    void setClipboardText(const std::string& text) override { copied_ = text; }
    // A playback asks for no on-screen keyboard; its text comes from the file.
    void setTextInput(bool) override {}

private:
    void apply(Engine& engine, Input& input, const Replay::Event& e);

    Backend* inner_;
    const Replay* replay_;
    size_t run_ = 0;         // the run of frames playing
    uint64_t inRun_ = 0;     // drawn frames of that run already played
    uint64_t drawn_ = 0;     // drawn frames played in all
    size_t nextEvent_ = 0;   // the first event not fed yet
    bool eventsFed_ = false; // this drawn frame's inputs are in
    Vec2 screen_;
    Input scratch_;                             // what the wrapped window reports: its close button counts, its input does not
    std::vector<const std::string*> clipboard_; // the recorded reads
    mutable size_t nextRead_ = 0;
    std::string copied_;
};

} // namespace gh
