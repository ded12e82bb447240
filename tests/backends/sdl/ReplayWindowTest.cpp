// A battle played in a real window with real SDL input events (mouse, keys) and the frame
// times the clock gives, recorded, and played back headless by the game program: the playback
// ends in the very state the window did.

#include "SdlFixture.h"
#include "WindowReplay.h"

#include "battlefield/LevelManager.h"
#include "runtime/Camera.h"
#include "runtime/RectTransform.h"
#include "testbench/StateDump.h"
#include "towers/CellScr.h"
#include "towers/ShopItemScr.h"
#include "towers/TowerScr.h"

#include <gtest/gtest.h>

#include <functional>

namespace gh::test {
namespace {

class ReplayWindowTest : public SdlFixture {
protected:
    /// Window pixels of a point on the screen (origin bottom-left).
    std::pair<int, int> windowPixel(Vec2 screen) const {
        SdlBackend::ViewRect v = sdl->view();
        return {v.x + static_cast<int>(screen.x), v.y + v.h - static_cast<int>(screen.y)};
    }
    void clickAt(Vec2 screen) {
        auto [x, y] = windowPixel(screen);
        pushMotion(x, y);
        pushButton(true, x, y);
        frames(1);
        pushButton(false, x, y);
        frames(2);
    }
    /// Clicks until `done` holds, three tries at most. The windows of the tests that run beside
    /// this one open over it on the same display and may take the pointer away between a press
    /// and its release, as another window may from a player; the recording keeps every try.
    void clickUntil(const std::function<Vec2()>& where, const std::function<bool()>& done, const char* what) {
        for (int tries = 0; tries < 3 && !done(); ++tries)
            clickAt(where());
        EXPECT_TRUE(done()) << what;
    }
};

TEST_F(ReplayWindowTest, AWindowedBattleRecordedFromSdlEventsReplaysHeadlessToTheSameDump) {
    GH_REQUIRE_DISPLAY();
    ASSERT_TRUE(open(Screen::Display, 1280, 720));
    const std::string assets = GRIDHOLD_SOURCE_DATA;
    engine = std::make_unique<Engine>(*owner, prefs, log, assets);
    engine->setAdverts(std::make_unique<TestAdvertService>());
    sdl->setFixedFrameTime(0); // the clock's frame times, as a player's window has them
    // Other test windows coming and going must not pause this battle.
    sdl->setReportFocusLoss(false);

    const Replay start = windowRecordingStart(assets, "level1", prefs, *owner);
    ASSERT_FALSE(start.data.empty());
    ReplayRecorder recorder(start);
    engine->setStepObserver(&recorder);
    const size_t logFrom = log.lines().size();
    ASSERT_TRUE(engine->loadSceneNow("level1"));
    frames(2);

    // Looked up anew each time: a skipped tutorial may take its bubble away.
    auto skip = [&] {
        GameObject* o = scene().findByPath("TutorialUI/Bubble/Skip");
        return o && o->activeInHierarchy() ? o : nullptr;
    };
    ASSERT_TRUE(skip());
    clickUntil([&] { return skip() ? skip()->getComponent<RectTransform>()->screenRect.center() : Vec2{}; }, [&] { return !skip(); },
               "the click skipped the tutorial");
    auto* grid = scene().findFirst<LevelManager>();
    ASSERT_TRUE(grid);
    CellScr& cell = *grid->allCells[4][6]->getComponent<CellScr>();
    auto shopOpen = [&] { return scene().findAll<ShopItemScr>().size() == 3u; };
    // A click that went astray on the field closes the shop: the cell is tapped again.
    for (int tries = 0; tries < 3 && !cell.hasTower(); ++tries) {
        clickUntil(
            [&] {
                Vec3 at = engine->mainCamera()->worldToScreen(cell.centre());
                return Vec2{at.x, at.y};
            },
            shopOpen, "the tap opened the shop");
        if (shopOpen()) clickAt(scene().findAll<ShopItemScr>()[0]->gameObject().getComponent<RectTransform>()->screenRect.center());
    }
    EXPECT_TRUE(cell.hasTower()) << "the click bought the tower";
    pushKey(SDL_SCANCODE_F);
    frames(40);
    EXPECT_EQ(engine->gameSpeed(), 2);
    pushKey(SDL_SCANCODE_3);
    frames(60);
    pushKey(SDL_SCANCODE_ESCAPE);
    frames(10);
    pushKey(SDL_SCANCODE_ESCAPE);
    frames(40);
    engine->setStepObserver(nullptr);
    EXPECT_EQ(engine->gameSpeed(), 3);
    EXPECT_GT(engine->time().frameCount(), 300) << "three simulation frames a drawn frame at the end";

    const json recorded = dumpState(*engine, logFrom);
    bool varied = false;
    for (const Replay::Frame& f : recorder.replay().frames)
        varied = varied || f.frameTime != recorder.replay().frames[0].frameTime;
    EXPECT_TRUE(varied) << "the clock's frame times differ from frame to frame";
    expectHeadlessPlaybackEndsAs(recorder, recorded, "window-replay");
}

} // namespace
} // namespace gh::test
