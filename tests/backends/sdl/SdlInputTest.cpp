// SDL mouse, touch, key and window events become the runtime's pointer, Escape and quit, in
// the game view's bottom-left, y-up pixels, through the letterbox around the view. Runs on
// SDL's dummy video driver.

#include "PointerCounter.h"
#include "SdlFixture.h"

#include "runtime/BoxCollider.h"
#include "runtime/Camera.h"
#include "runtime/Canvas.h"
#include "runtime/GameObject.h"
#include "runtime/Image.h"
#include "runtime/RectTransform.h"
#include "runtime/Scene.h"

#include <filesystem>

#include <unistd.h>

namespace gh::test {
namespace {

// Feeds made-up SDL events to the backend, runs frames and checks what the engine's input and the
// objects' counters report. A test first opens a window, then calls buildScene, which needs the
// engine and leaves pointers to the box's counter, the button's counter and the button's
// rectangle. The pixel helpers turn places in that scene into window pixels, which go into the
// pushed events. Pushed events are judged only after a frame has run. Counters run on through a
// test, so expected numbers include earlier steps. Tests that loop over cases end each one with
// TearDown and open again.
class SdlInputTest : public SdlFixture {
protected:
    /// A camera, a world box at (2, 1) and a UI image, each counting its pointer events.
    void buildScene(float aspect = 16.f / 9.f) {
        Scene& s = engine->newEmptyScene("Input");
        s.designAspect = aspect;
        GameObject& cam = s.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        GameObject& box = s.createObject("Box");
        // boxPixel repeats this position as a literal, so the two have to change together.
        box.transform().setLocalPosition({2, 1, 0});
        box.addComponent<BoxCollider>().size = {1, 1};
        world = &box.addComponent<PointerCounter>();
        GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>();
        GameObject& button = s.createObject("Button", &canvas);
        auto& rt = button.addComponent<RectTransform>();
        // The button has to lie clear of the box: tests move the pointer from one to the other and
        // expect an exit from the first.
        rt.anchoredPosition = {-500, -200};
        rt.sizeDelta = {200, 100};
        button.addComponent<Image>();
        ui = &button.addComponent<PointerCounter>();
        buttonRect = &rt;
        // Callers read the view, the main camera and the button's screenRect right after this, so
        // a frame has to run on the new scene first.
        frames(1);
    }
    /// Window pixel of a point of the view given in screen pixels (bottom-left, y up).
    std::pair<int, int> windowPixel(Vec2 screen) const {
        SdlBackend::ViewRect v = sdl->view();
        // Window rows count downwards, so y is taken from the view's lower edge. With the view {0,
        // 218, 1000, 563}, the point (500, 300) becomes x 500, y 218 + 563 - 300 = 481. A y below
        // 1 is cut to 0 and gives the row just under the view, so points should lie further in.
        return {v.x + static_cast<int>(screen.x), v.y + v.h - static_cast<int>(screen.y)};
    }
    std::pair<int, int> boxPixel() const {
        Vec3 s = engine->mainCamera()->worldToScreen({2, 1, 0});
        return windowPixel({s.x, s.y});
    }
    // Reads the rectangle at each call, so after a resize and a frame it gives the button's new
    // place.
    std::pair<int, int> buttonPixel() const { return windowPixel(buttonRect->screenRect.center()); }
    // Press and release get a frame each, and the motion before them makes the pointer enter the
    // target first. Two frames have passed on return.
    void click(std::pair<int, int> at) {
        pushMotion(at.first, at.second);
        pushButton(true, at.first, at.second);
        frames(1);
        pushButton(false, at.first, at.second);
        frames(1);
    }

    // Set by buildScene and owned by the scene's objects, so these are valid only while that scene
    // and its engine live.
    PointerCounter* world = nullptr;
    PointerCounter* ui = nullptr;
    RectTransform* buttonRect = nullptr;
};

TEST_F(SdlInputTest, TheViewKeepsTheSceneAspectInsideAnyWindow) {
    struct Case {
        int windowW, windowH;
        float aspect;
        SdlBackend::ViewRect view;
    };
    // The view is the largest rectangle of the scene's aspect, centred. For 1000x1000 at 16:9 the
    // height is 562.5, taken as 563, and the bar above is 437 / 2, cut to 218. For 1600x600 the
    // width is 1066.7, taken as 1067, and the left bar is 533 / 2, cut to 266.
    const Case cases[] = {
        {1280, 720, 16.f / 9.f, {0, 0, 1280, 720}},    // the window has the design aspect
        {1000, 1000, 16.f / 9.f, {0, 218, 1000, 563}}, // bars above and below
        {1600, 600, 16.f / 9.f, {266, 0, 1067, 600}},  // bars at the sides
        {1280, 720, 4.f / 3.f, {160, 0, 960, 720}},    // a scene laid out for 4:3
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(open(Screen::Dummy, c.windowW, c.windowH));
        buildScene(c.aspect);
        SdlBackend::ViewRect v = sdl->view();
        EXPECT_EQ(v.x, c.view.x) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(v.y, c.view.y) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(v.w, c.view.w) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(v.h, c.view.h) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(engine->screenSize(), (Vec2{static_cast<float>(c.view.w), static_cast<float>(c.view.h)}));

        // A mouse pixel is taken at its centre, measured from the view's bottom-left corner.
        pushMotion(v.x + 100, v.y + 50);
        frames(1);
        // The pixel 50 rows below the top has its centre 50.5 below it: in a view 563 high that is
        // y 512.5.
        EXPECT_EQ(engine->input().pointerPosition(), (Vec2{100.5f, static_cast<float>(v.h) - 50.5f}));
        pushMotion(v.x, v.y + v.h - 1);
        frames(1);
        EXPECT_EQ(engine->input().pointerPosition(), (Vec2{0.5f, 0.5f})) << "the view's bottom-left pixel";
        // Each case needs a window of its own. GoogleTest calls TearDown once more after the test
        // body, so it has to bear a second call.
        TearDown();
    }
}

TEST_F(SdlInputTest, MouseReachesWorldCollidersAndUiThroughTheLetterbox) {
    // A square window puts bars above and below a 16:9 view, so an event taken without the bar's
    // offset would miss its target.
    ASSERT_TRUE(open(Screen::Dummy, 1000, 1000));
    buildScene();
    auto box = boxPixel();
    pushMotion(box.first, box.second);
    frames(1);
    EXPECT_EQ(world->enters, 1);
    pushButton(true, box.first, box.second);
    frames(1);
    EXPECT_EQ(world->downs, 1);
    EXPECT_TRUE(engine->input().pointerHeld());
    pushButton(false, box.first, box.second);
    frames(1);
    EXPECT_EQ(world->ups, 1);
    EXPECT_FALSE(engine->input().pointerHeld());

    click(buttonPixel());
    // The exit comes from the click's own motion, which takes the pointer off the box and onto the
    // button.
    EXPECT_EQ(world->exits, 1);
    EXPECT_EQ(ui->enters, 1);
    EXPECT_EQ(ui->clicks, 1);
    EXPECT_TRUE(engine->isPointerOverUI());

    // Other mouse buttons are not the pointer.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = buttonPixel().first;
    e.button.y = buttonPixel().second;
    SDL_PushEvent(&e);
    frames(1);
    EXPECT_FALSE(engine->input().pointerHeld());
    // The one press is that of the left click before; the right button has added none.
    EXPECT_EQ(ui->downs, 1);
}

TEST_F(SdlInputTest, FirstFingerDrivesThePointerAndOtherFingersAreIgnored) {
    ASSERT_TRUE(open(Screen::Dummy, 1000, 1000));
    buildScene();
    auto button = buttonPixel();
    auto box = boxPixel();
    pushFinger(SDL_FINGERDOWN, 1, static_cast<float>(button.first), static_cast<float>(button.second));
    frames(1);
    EXPECT_EQ(ui->downs, 1);
    // A copy, so that the position after the second finger's events can be compared with it.
    Vec2 held = engine->input().pointerPosition();
    EXPECT_TRUE(buttonRect->screenRect.contains(held));

    // A second finger, and the mouse events SDL makes up from touches, change nothing.
    pushFinger(SDL_FINGERDOWN, 2, static_cast<float>(box.first), static_cast<float>(box.second));
    pushFinger(SDL_FINGERMOTION, 2, static_cast<float>(box.first) + 5, static_cast<float>(box.second));
    pushMotion(box.first, box.second, SDL_TOUCH_MOUSEID);
    pushButton(false, box.first, box.second, SDL_TOUCH_MOUSEID);
    pushFinger(SDL_FINGERUP, 2, static_cast<float>(box.first), static_cast<float>(box.second));
    frames(1);
    EXPECT_EQ(engine->input().pointerPosition(), held);
    EXPECT_TRUE(engine->input().pointerHeld());
    // The second finger and the made-up mouse events all pointed at the box, so a single enter
    // here would mean that one of them had moved the pointer.
    EXPECT_EQ(world->enters, 0);

    pushFinger(SDL_FINGERUP, 1, static_cast<float>(button.first), static_cast<float>(button.second));
    frames(1);
    EXPECT_FALSE(engine->input().pointerHeld());
    // Press and release of the first finger both fell on the button, which makes a click despite
    // the other finger's coming and going.
    EXPECT_EQ(ui->clicks, 1);

    // The next first finger is the pointer again.
    pushFinger(SDL_FINGERDOWN, 3, static_cast<float>(box.first), static_cast<float>(box.second));
    // The finger has a new id, 3: the pointer belongs to whichever finger lands while none is
    // down, not to a fixed id.
    frames(1);
    EXPECT_EQ(world->downs, 1);
}

TEST_F(SdlInputTest, SecondFingerMakesAPinchAndTheWheelTurnsInNotches) {
    ASSERT_TRUE(open(Screen::Dummy, 1000, 1000));
    buildScene();
    auto [x, y] = windowPixel({500, 300});
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // The fingers land at 450 and 550 in view pixels, so their middle is 500 and they are 100
    // apart.
    pushFinger(SDL_FINGERDOWN, 1, fx - 50, fy);
    pushFinger(SDL_FINGERDOWN, 2, fx + 50, fy);
    frames(1);
    EXPECT_FALSE(engine->input().pinch().active); // two fingers down, not yet apart
    // The fingers spread from 100 to 250 pixels apart, their middle 25 pixels to the right.
    pushFinger(SDL_FINGERMOTION, 2, fx + 150, fy);
    pushFinger(SDL_FINGERMOTION, 1, fx - 50 - 50, fy);
    frames(1);
    // Finger 1 is now at 400 and finger 2 at 650. The scale is 250 / 100 = 2.5 and the middle (400
    // + 650) / 2 = 525. Both motions came within one frame and count as one move.
    const Input::Pinch& pinch = engine->input().pinch();
    ASSERT_TRUE(pinch.active);
    EXPECT_NEAR(pinch.scale, 2.5f, 0.05f);
    EXPECT_NEAR(pinch.centreBefore.x, 500, 2);
    EXPECT_NEAR(pinch.centreNow.x, 525, 2);
    EXPECT_NEAR(pinch.centreNow.y, 300, 2);
    frames(1);
    EXPECT_FALSE(engine->input().pinch().active); // one frame's move only
    pushFinger(SDL_FINGERUP, 1, fx - 100, fy);
    pushFinger(SDL_FINGERMOTION, 2, fx + 250, fy); // the pinch ended with the first finger
    frames(1);
    EXPECT_FALSE(engine->input().pinch().active);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = windowId();
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    // SDL_PushEvent copies the event into the queue, so the same variable can be altered and
    // pushed again.
    SDL_PushEvent(&wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED; // "natural" scrolling: the same turn reads the other way
    SDL_PushEvent(&wheel);
    frames(1);
    // Turns within one frame add up: 2 from the plain event and -2 from the flipped one. The
    // flipped event alone, in the next frame, gives -2.
    EXPECT_FLOAT_EQ(engine->input().wheelDelta(), 0);
    SDL_PushEvent(&wheel);
    frames(1);
    EXPECT_FLOAT_EQ(engine->input().wheelDelta(), -2);
}

TEST_F(SdlInputTest, EscapeAndAndroidBackPressEscapeOncePerPress) {
    ASSERT_TRUE(open(Screen::Dummy));
    buildScene();
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        pushKey(key);
        frames(1);
        EXPECT_TRUE(engine->input().escapeDown()) << SDL_GetScancodeName(key);
        pushKey(key, true); // the key held down repeats
        frames(1);
        // escapeDown lasts for the frame of the press, and a repeat must not raise it again, or a
        // held key would act over and over.
        EXPECT_FALSE(engine->input().escapeDown()) << SDL_GetScancodeName(key);
    }
    pushKey(SDL_SCANCODE_SPACE);
    frames(1);
    EXPECT_FALSE(engine->input().escapeDown());
}

TEST_F(SdlInputTest, ClosingTheWindowQuits) {
    for (Uint32 type : {static_cast<Uint32>(SDL_QUIT), static_cast<Uint32>(SDL_WINDOWEVENT)}) {
        ASSERT_TRUE(open(Screen::Dummy));
        buildScene();
        frames(1);
        // Checked before the event, so that the quit seen afterwards can only come from it.
        EXPECT_FALSE(engine->quitRequested());
        SDL_Event e{};
        e.type = type;
        // These fields matter for the window event; SDL_QUIT is known by its type alone.
        e.window.windowID = windowId();
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&e);
        frames(1);
        EXPECT_TRUE(engine->quitRequested()) << type;
        TearDown();
    }
}

TEST_F(SdlInputTest, ResizingTheWindowMovesTheViewAndThePointerWithIt) {
    ASSERT_TRUE(open(Screen::Dummy, 1280, 720));
    buildScene();
    SDL_SetWindowSize(sdl->window(), 1000, 1000);
    // The backend takes up the new size during a frame; view, screen size and button are read only
    // after it. The numbers are those of a 16:9 view in a 1000x1000 window.
    frames(1);
    SdlBackend::ViewRect v = sdl->view();
    EXPECT_EQ(v.y, 218);
    EXPECT_EQ(v.h, 563);
    EXPECT_FLOAT_EQ(engine->screenSize().x, 1000);
    click(buttonPixel());
    EXPECT_EQ(ui->clicks, 1);
}

TEST_F(SdlInputTest, AdvertCardCoversTheGameAndTakesTheClickThatClosesIt) {
    ASSERT_TRUE(open(Screen::Dummy));
    buildScene();
    ads->show("Interstitial_Android");
    ASSERT_TRUE(ads->isShowing());
    frames(1);
    auto pic = shoot("advert");
    SdlBackend::ViewRect v = sdl->view();
    EXPECT_TRUE(pic->near(10, 10, {26, 28, 36})) << "the card fills the view";
    // Looks for near-white pixels in a band across the view, from three tenths of its height and a
    // quarter of it tall: rows 216 to 395 when the view is 720 high.
    EXPECT_GT(pic->count(0, v.h * 3 / 10, v.w, v.h / 4, {245, 245, 245}, 12), 500) << "\"Test advert\" is written on it";
    // The picture starts at the view's corner, so the view's offset is taken off the window pixel.
    auto b = buttonPixel();
    EXPECT_TRUE(pic->near(b.first - v.x, b.second - v.y, {26, 28, 36})) << "the game's button is hidden";

    click(buttonPixel());
    EXPECT_FALSE(ads->isShowing());
    // Both halves of the click are kept from the game, though the release may come when the card
    // is already gone.
    EXPECT_EQ(ui->downs, 0) << "the click that closed the card is not the game's";
    EXPECT_EQ(ui->clicks, 0);
    click(buttonPixel());
    EXPECT_EQ(ui->clicks, 1);

    // Escape (Back) closes the card too, without reaching the game.
    ads->show("Interstitial_Android");
    pushKey(SDL_SCANCODE_ESCAPE);
    frames(1);
    EXPECT_FALSE(ads->isShowing());
    EXPECT_FALSE(engine->input().escapeDown());
}

TEST_F(SdlInputTest, APressHeldWhenTheCardOpensIsStillReleased) {
    ASSERT_TRUE(open(Screen::Dummy));
    buildScene();
    auto b = buttonPixel();
    pushMotion(b.first, b.second);
    pushButton(true, b.first, b.second);
    frames(1);
    ads->show("Interstitial_Android");
    pushButton(false, b.first, b.second);
    // The game saw the press before the card opened. If the card swallowed the release as well,
    // the pointer would stay held for good.
    frames(1);
    EXPECT_FALSE(engine->input().pointerHeld());
    // The next press closes the card: the game's pointer is free for the one after it.
    click(b);
    EXPECT_FALSE(ads->isShowing());
    click(b);
    // One click comes from the press released under the card, the other from the last click. The
    // click between them closed the card and counts for nothing.
    EXPECT_EQ(ui->clicks, 2);
}

} // namespace
} // namespace gh::test

namespace gh::test {
namespace {

// A phone may end an app in the background; a hidden browser tab may never come back.
TEST_F(SdlInputTest, GoingToTheBackgroundWritesThePreferencesAndHoldsTheSound) {
    for (Uint32 type : {static_cast<Uint32>(SDL_APP_WILLENTERBACKGROUND), static_cast<Uint32>(SDL_APP_DIDENTERBACKGROUND),
                        static_cast<Uint32>(SDL_WINDOWEVENT)}) {
        ASSERT_TRUE(open(Screen::Dummy));
        // The process id keeps test runs going on side by side from sharing a file.
        std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / ("gridhold_bg_" + std::to_string(getpid()) + ".json");
        std::filesystem::remove(file);
        // The fixture's engine goes first, because the test needs one that stores its preferences
        // in a real file.
        engine.reset();
        {
            FilePrefs stored(file.string(), log);
            engine = std::make_unique<Engine>(*owner, stored, log, testDataDir());
            buildScene();
            frames(1);
            stored.setString("Language", "Russian");
            SDL_Event e{};
            e.type = type;
            e.window.windowID = windowId();
            e.window.event = SDL_WINDOWEVENT_HIDDEN;
            SDL_PushEvent(&e);
            frames(1);
            // Checked while the preferences object is still alive, so a write at its destruction
            // could not pass for the one made on going to the background.
            EXPECT_TRUE(std::filesystem::exists(file)) << type;
            EXPECT_TRUE(sdl->isInBackground()) << type;
            SDL_Event back{};
            back.type = type == SDL_WINDOWEVENT ? type : static_cast<Uint32>(SDL_APP_DIDENTERFOREGROUND);
            back.window.windowID = windowId();
            back.window.event = SDL_WINDOWEVENT_SHOWN;
            SDL_PushEvent(&back);
            frames(1);
            EXPECT_FALSE(sdl->isInBackground()) << type;
            // The engine was built on the preferences object, so it has to go before that object
            // leaves its scope.
            engine.reset();
        }
        // A new object reads the file afresh, so the value comes from the disk and not from
        // memory.
        EXPECT_EQ(FilePrefs(file.string(), log).getString("Language"), "Russian");
        std::filesystem::remove(file);
        TearDown();
    }
}

} // namespace
} // namespace gh::test
