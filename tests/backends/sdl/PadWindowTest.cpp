// Level 1 won in a real window with a game controller alone: a virtual pad plugged in while the
// game runs, and SDL's game controller events for tests/scenarios/pad_level1.txt's presses and
// stick moves; the recording plays back headless to the very state of the window, and the pad
// taken out lets go of what it held.

#include "SdlFixture.h"
#include "WindowReplay.h"

#include "runtime/GameObject.h"
#include "support/GameProcess.h"
#include "testbench/StateDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace gh::test {
namespace {

class PadWindowTest : public SdlFixture {
protected:
    /// Simulation frames, as the scenario runner counts them (a drawn frame runs up to three).
    void simulate(int n) {
        while (n > 0)
            n -= engine->step(n, true);
    }
    void pushButton(SDL_JoystickID pad, const std::string& name, bool down) {
        static const std::pair<const char*, SDL_GameControllerButton> kButtons[] = {{"a", SDL_CONTROLLER_BUTTON_A},
                                                                                    {"b", SDL_CONTROLLER_BUTTON_B},
                                                                                    {"y", SDL_CONTROLLER_BUTTON_Y},
                                                                                    {"start", SDL_CONTROLLER_BUTTON_START},
                                                                                    {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
                                                                                    {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
                                                                                    {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
                                                                                    {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                                                                                    {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                                                                                    {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
        for (const auto& [n, b] : kButtons)
            if (name == n) {
                SDL_Event e{};
                e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
                e.cbutton.which = pad;
                e.cbutton.button = static_cast<Uint8>(b);
                e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
                SDL_PushEvent(&e);
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    /// The stick at -1..1, y up, as SDL sends it (-32768..32767, y down).
    void pushAxis(SDL_JoystickID pad, const std::string& name, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(name == "left-x" ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY);
        e.caxis.value = static_cast<Sint16>(std::lround((name == "left-x" ? value : -value) * 32767));
        SDL_PushEvent(&e);
    }
};

TEST_F(PadWindowTest, LevelOneWonWithSdlGameControllerEventsAloneReplaysHeadlessToTheSameDump) {
    GH_REQUIRE_DISPLAY();
    ASSERT_TRUE(open(Screen::Display, 1280, 720));
    const std::string assets = GRIDHOLD_SOURCE_DATA;
    engine = std::make_unique<Engine>(*owner, prefs, log, assets);
    engine->setAdverts(std::make_unique<TestAdvertService>());
    // Other test windows coming and going must not pause this battle, nor move the pointer
    // over it: its moves would make the pointer the input in use, and the pad's next press
    // only show the focus again. The pad alone plays here.
    sdl->setReportFocusLoss(false);
    static constexpr Uint32 kPointerEvents[] = {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                                                SDL_FINGERDOWN,  SDL_FINGERUP,        SDL_FINGERMOTION};
    for (Uint32 type : kPointerEvents)
        SDL_EventState(type, SDL_IGNORE);
    struct Restore {
        ~Restore() {
            for (Uint32 type : kPointerEvents)
                SDL_EventState(type, SDL_ENABLE);
        }
    } restore;
    prefs.setString("Language", "English");

    const Replay start = windowRecordingStart(assets, "level1", prefs, *owner);
    ASSERT_FALSE(start.data.empty());
    ReplayRecorder recorder(start);
    engine->setStepObserver(&recorder);
    const size_t logFrom = log.lines().size();
    ASSERT_TRUE(engine->loadSceneNow("level1"));
    simulate(1);

    // Plugged in while the game runs.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    const SDL_JoystickID pad = SDL_JoystickGetDeviceInstanceID(device);
    simulate(1);
    EXPECT_EQ(sdl->padCount(), 1u);

    // The script's presses, moves and waits as SDL events and frames; its checks are the
    // headless run's (InputScriptReplayTest), this one looks at the end.
    std::ifstream script(scenarioPath("pad_level1.txt"));
    ASSERT_TRUE(script) << "pad_level1.txt is missing";
    int commands = 0;
    for (std::string line; std::getline(script, line);) {
        std::istringstream words(line);
        std::string command, a, b;
        words >> command >> a >> b;
        if (command == "pad") {
            if (b != "release") pushButton(pad, a, true);
            if (b != "hold") pushButton(pad, a, false);
            simulate(1);
        } else if (command == "pad-axis") {
            pushAxis(pad, a, std::stof(b));
            simulate(1);
        } else if (command == "wait") {
            simulate(static_cast<int>(std::ceil(std::stod(a) * 60 - 1e-6)));
        } else if (command == "frames") {
            simulate(std::stoi(a));
        } else {
            continue;
        }
        ++commands;
    }
    EXPECT_GT(commands, 20);
    GameObject* win = scene().findByPath("Canvas/WinMenu");
    ASSERT_TRUE(win);
    EXPECT_TRUE(win->activeInHierarchy()) << "level 1 is won";
    EXPECT_GE(prefs.getInt("levels", 0), 2);

    // Taken out with the d-pad held: nothing stays down.
    pushButton(pad, "down", true);
    simulate(1);
    EXPECT_TRUE(engine->input().padHeld(PadButton::Down));
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    simulate(2);
    EXPECT_EQ(sdl->padCount(), 0u);
    EXPECT_FALSE(engine->input().padHeld(PadButton::Down));
    engine->setStepObserver(nullptr);

    const json recorded = dumpState(*engine, logFrom);
    EXPECT_EQ(recorded["focus"]["input"], "pad");
    expectHeadlessPlaybackEndsAs(recorder, recorded, "pad-replay");
}

} // namespace
} // namespace gh::test
