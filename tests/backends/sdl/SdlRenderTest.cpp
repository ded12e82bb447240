// The SDL backend draws the render test scene into a real window; screenshots are read back
// pixel by pixel at places the scene fixes.

#include "SdlFixture.h"

#include "runtime/Button.h"
#include "runtime/Camera.h"
#include "runtime/Dropdown.h"
#include "runtime/GameObject.h"
#include "runtime/Image.h"
#include "runtime/RectTransform.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Text.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gh::test {
namespace {

// Draws a fixed scene file in a real window and compares screenshots with the colours and places
// that the scene sets. Tests begin with openScene, take their sample points from worldPixel and
// uiRect, and shoot a picture, often after changing an object and running a frame. Two tests look
// past single pixels: one counts drawn and shown frames, the other compares two whole runs. The
// last runs the program itself and reads the picture it writes. Expected colours and object names
// repeat the scene file, so both have to change together.
constexpr Picture::Rgb kBackground{20, 23, 26}; // the camera's background colour
constexpr Picture::Rgb kGreen{0, 255, 0};

// Pictures cover the view, not the window, so both helpers answer relative to the view's top-left
// corner and add no letterbox offset.
class SdlRenderTest : public SdlFixture {
protected:
    // Returns false when the window or the scene cannot be had, so callers assert on it before
    // they look up objects. Three frames run before anything is measured or shot.
    bool openScene() {
        if (!open(Screen::Display)) return false;
        if (!engine->loadSceneFileNow(testDataDir() + "/scenes/sdl_render.json")) return false;
        frames(3);
        return true;
    }
    /// The pixel (top-left origin) of a world point given relative to an object.
    std::pair<int, int> worldPixel(const char* object, float dx = 0, float dy = 0) {
        // A missing object is reported, and the helper goes on with the world's origin, so the
        // test fails with the object's name instead of crashing.
        GameObject* o = scene().find(object);
        EXPECT_NE(o, nullptr) << object;
        Vec3 p = o ? o->transform().position() : Vec3{};
        // The offset is in world units along the world's axes. It does not turn or scale with the
        // object, which lets the tests probe turned and flipped sprites at fixed places.
        Vec3 s = engine->mainCamera()->worldToScreen({p.x + dx, p.y + dy, 0});
        return {static_cast<int>(s.x), static_cast<int>(static_cast<float>(sdl->view().h) - s.y)};
    }
    /// A UI element's rectangle in picture pixels (top-left origin).
    SDL_Rect uiRect(const char* path) {
        GameObject* o = scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        Rect r = o ? o->getComponent<RectTransform>()->screenRect : Rect{};
        // The screen rectangle has its origin at its lower-left corner, so its top edge is y + h.
        // With y 200 and h 60 in a view 720 high, the picture's row is 720 - 260 = 460. Fractions
        // are cut off, so an edge can be a pixel out.
        return {static_cast<int>(r.x), static_cast<int>(static_cast<float>(sdl->view().h) - (r.y + r.h)), static_cast<int>(r.w),
                static_cast<int>(r.h)};
    }
    bool nearAt(const Picture& p, std::pair<int, int> at, Picture::Rgb c) { return p.near(at.first, at.second, c); }
};

TEST_F(SdlRenderTest, WorldSpritesKeepOrientationTintRotationAndSortingOrder) {
    GH_REQUIRE_DISPLAY();
    ASSERT_TRUE(openScene());
    // One picture serves all the cases, since nothing in the scene is changed between them.
    auto pic = shoot("world");
    ASSERT_TRUE(pic->loaded());
    EXPECT_EQ(pic->width(), sdl->view().w);
    EXPECT_EQ(pic->height(), sdl->view().h);

    struct Case {
        const char* object;
        float dx, dy;
        Picture::Rgb colour;
        const char* why;
    };
    // A counter-clockwise quarter turn takes (x, y) to (-y, x), so red from (-0.5, 0.5) lands at
    // (-0.5, -0.5). In a square turned by 45 degrees a point is inside while |dx| + |dy| is below
    // half the diagonal: 0.95 is inside, 0.6 + 0.6 = 1.2 is outside.
    const Case cases[] = {
        {"Quadrants", -0.5f, 0.5f, {255, 0, 0}, "upper-left quadrant of the PNG stays upper-left"},
        {"Quadrants", 0.5f, 0.5f, {0, 255, 0}, "upper-right quadrant"},
        {"Quadrants", -0.5f, -0.5f, {0, 0, 255}, "lower-left quadrant"},
        {"Quadrants", 0.5f, -0.5f, {255, 255, 0}, "lower-right quadrant"},
        {"Quadrants", 1.2f, 0, kBackground, "the sprite ends at its scaled size"},
        {"Turned", -0.5f, -0.5f, {255, 0, 0}, "a quarter turn is counter-clockwise: the upper-left quadrant goes lower-left"},
        {"Turned", -0.5f, 0.5f, {0, 255, 0}, "and the upper-right one upper-left"},
        {"Flipped", -0.5f, 0.5f, {0, 255, 0}, "flipX mirrors the sprite: the upper-right quadrant shows upper-left"},
        {"Flipped", 0.5f, -0.5f, {0, 0, 255}, "and the lower-left one lower-right"},
        {"Tinted", 0, 0, {255, 128, 0}, "the white square is tinted orange"},
        {"Tinted", 0.95f, 0, {255, 128, 0}, "turned by 45 degrees, its corner reaches past the unturned edge"},
        {"Tinted", 0.6f, 0.6f, kBackground, "turned by 45 degrees, the unturned corner is empty"},
        {"Under", 0.4f, 0, kGreen, "the higher sorting order lies on top, although it comes first in scene order"},
        {"Under", -0.4f, 0, {255, 0, 0}, "the lower sprite shows where nothing covers it"},
        {"WorldCanvas", 0, 0, {255, 0, 255}, "a world-space canvas draws at its object's place"},
        {"Main Camera", -4, -4.5f, kBackground, "the camera's background colour fills the rest"},
    };
    for (const Case& c : cases) {
        auto at = worldPixel(c.object, c.dx, c.dy);
        // Read only for the failure message; the check itself allows a tolerance.
        Picture::Rgb got = pic->at(at.first, at.second);
        EXPECT_TRUE(nearAt(*pic, at, c.colour))
            << c.why << ": at " << at.first << "," << at.second << " found " << got.r << "," << got.g << "," << got.b;
    }
}

TEST_F(SdlRenderTest, HorizontalFillShowsTheLeftPartOfTheImage) {
    GH_REQUIRE_DISPLAY();
    ASSERT_TRUE(openScene());
    auto* health = scene().find("Canvas/Health")->getComponent<Image>();
    SDL_Rect r = uiRect("Canvas/Health");
    int y = r.y + r.h / 2;
    // Samples stand 4% of the width on either side of the edge: for 0.25 they are at 0.21 and
    // 0.29. At 0 there is no filled side and at 1 no empty one, and the sample would fall outside
    // the bar, so it is left out.
    for (float fill : {0.f, 0.25f, 0.5f, 1.f}) {
        health->setFillAmount(fill);
        frames(1);
        auto pic = shoot("fill");
        auto x = [&](float t) { return r.x + static_cast<int>(t * static_cast<float>(r.w)); };
        if (fill > 0) {
            EXPECT_TRUE(pic->near(x(fill - 0.04f), y, kGreen)) << "filled part at " << fill;
        }
        if (fill < 1) {
            EXPECT_TRUE(pic->near(x(fill + 0.04f), y, kBackground)) << "empty part at " << fill;
        }
    }
}

TEST_F(SdlRenderTest, LabelsDrawEnglishAndRussianTextWithOutline) {
    GH_REQUIRE_DISPLAY();
    ASSERT_TRUE(openScene());
    auto pic = shoot("labels");
    SDL_Rect en = uiRect("Canvas/English"), ru = uiRect("Canvas/Russian");
    // A lower bound and not an exact count, because the number of glyph pixels depends on the font
    // and the size of the window.
    EXPECT_GT(pic->count(en.x, en.y, en.w, en.h, {255, 255, 255}, 10), 150) << "white glyphs of \"Hello, world\"";
    EXPECT_GT(pic->count(ru.x, ru.y, ru.w, ru.h, {255, 255, 0}, 10), 150) << "yellow glyphs of the Russian label";
    EXPECT_GT(pic->count(ru.x, ru.y, ru.w, ru.h, {0, 0, 0}, 6), 100) << "its black outline";
    // White is the other label's colour; one such pixel here would mean that the label's own
    // colour was not applied throughout.
    EXPECT_EQ(pic->count(ru.x, ru.y, ru.w, ru.h, {255, 255, 255}, 10), 0) << "no text of another colour";
}

TEST_F(SdlRenderTest, LabelAlignmentPlacesTheTextInItsRectangle) {
    GH_REQUIRE_DISPLAY();
    ASSERT_TRUE(openScene());
    auto* label = scene().find("Canvas/English")->getComponent<Text>();
    SDL_Rect r = uiRect("Canvas/English");
    // Alignments count row by row through a 3 by 3 grid: 0 is upper left, 4 is 4 / 3 = 1 and 4 % 3
    // = 1, the middle, and 8 is lower right. These three cover each column and each row once.
    for (int alignment : {0, 4, 8}) {
        label->alignment = alignment;
        frames(1);
        auto pic = shoot("align");
        // The bounds start inside out, so the first matching pixel sets them. With no match left
        // stays greater than right, and the assertion after the search fails.
        int left = r.x + r.w, right = r.x, top = r.y + r.h, bottom = r.y;
        // The search goes 20 pixels past the rectangle, so text that leaves it is measured too and
        // not cut off at the edge.
        for (int y = r.y - 20; y < r.y + r.h + 20; ++y)
            for (int x = r.x - 20; x < r.x + r.w + 20; ++x)
                if (pic->near(x, y, {255, 255, 255}, 40)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_LT(left, right) << "text drawn at alignment " << alignment;
        int col = alignment % 3, row = alignment / 3;
        // A third of the height serves both directions: a label 60 high may stand up to 20 pixels
        // off the edge it is aligned to.
        int margin = r.h / 3;
        if (col == 0) {
            EXPECT_LT(left - r.x, margin) << alignment;
        }
        if (col == 1) {
            EXPECT_NEAR((left + right) / 2, r.x + r.w / 2, 4) << alignment;
        }
        if (col == 2) {
            EXPECT_LT(r.x + r.w - right, margin) << alignment;
        }
        if (row == 0) {
            EXPECT_LT(top - r.y, margin) << alignment;
        }
        if (row == 1) {
            // Looser than across, because what is measured is the glyphs' ink, and ascenders and
            // descenders do not reach equally far from the middle of the line.
            EXPECT_NEAR((top + bottom) / 2, r.y + r.h / 2, r.h / 6) << alignment;
        }
        if (row == 2) {
            EXPECT_LT(r.y + r.h - bottom, margin) << alignment;
        }
    }
}

TEST_F(SdlRenderTest, ALabelTooLongForItsBoxIsDrawnSmallerInsideIt) {
    GH_REQUIRE_DISPLAY();
    ASSERT_TRUE(openScene());
    auto* label = scene().find("Canvas/English")->getComponent<Text>();
    SDL_Rect r = uiRect("Canvas/English");
    // One long word (no place to break the line) and two lines that do not fit the height.
    for (const char* text : {"Переподготовленный", "ОТРЯД РЕАГИРОВАНИЯ БЫСТРОГО ПРИБЫТИЯ НАГОТОВЕ"}) {
        SCOPED_TRACE(text);
        label->text = text;
        // Centred text that is too large would spill over on opposite sides, and the search covers
        // a border all round.
        label->alignment = 4;
        frames(1);
        auto pic = shoot("fit");
        // Each near-white pixel adds to one of the two. A pixel beyond each edge still counts as
        // inside, since uiRect cuts off fractions. Nothing else near white may stand in the
        // searched border, or it would count as spilt text.
        int inside = 0, outside = 0;
        for (int y = r.y - 40; y < r.y + r.h + 40; ++y)
            for (int x = r.x - 60; x < r.x + r.w + 60; ++x)
                if (pic->near(x, y, {255, 255, 255}, 40))
                    ++(x >= r.x - 1 && x <= r.x + r.w && y >= r.y - 1 && y <= r.y + r.h ? inside : outside);
        // Without this, a label that draws nothing at all would pass the check for spilt text.
        EXPECT_GT(inside, 20) << "the text is drawn";
        EXPECT_EQ(outside, 0) << "nothing of it spills out of its box";
    }
}

TEST_F(SdlRenderTest, ButtonLookFollowsItsState) {
    GH_REQUIRE_DISPLAY();
    ASSERT_TRUE(openScene());
    auto* button = scene().find("Canvas/Button")->getComponent<Button>();
    SDL_Rect r = uiRect("Canvas/Button");
    int px = r.x + 6, py = r.y + r.h / 2; // inside the button, left of its label
    // The tint multiplies the button's base colour and its alpha blends the result over the
    // background. For blue 0.8, tint 1 and alpha 0.5 over 26 that is 102 + 13 = 115 after
    // rounding. The base colour has to match the scene file, and only the background may lie
    // behind the button.
    auto expected = [&](Color tint) {
        Color base{0.2f, 0.4f, 0.8f, 1};
        float a = tint.a;
        auto mix = [&](float c, float t, int bg) { return static_cast<int>(c * t * 255 * a + static_cast<float>(bg) * (1 - a) + 0.5f); };
        return Picture::Rgb{mix(base.r, tint.r, kBackground.r), mix(base.g, tint.g, kBackground.g), mix(base.b, tint.b, kBackground.b)};
    };
    auto pic = shoot("button_normal");
    EXPECT_TRUE(pic->near(px, py, expected(button->normalColor)));

    // Hovered (set directly: on a shared display other windows may take the real pointer away).
    button->onPointerEnter();
    frames(1);
    pic = shoot("button_hover");
    EXPECT_TRUE(pic->near(px, py, expected(button->highlightedColor)));

    // The pointer is still over the button, so this also shows that the disabled look wins over
    // the hovered one.
    button->interactable = false;
    frames(1);
    pic = shoot("button_disabled");
    EXPECT_TRUE(pic->near(px, py, expected(button->disabledColor)));
}

TEST_F(SdlRenderTest, OpenDropdownListsItsOptionsWithTheirPicturesBelowTheControl) {
    GH_REQUIRE_DISPLAY();
    ASSERT_TRUE(openScene());
    auto* dropdown = scene().find("Canvas/Dropdown")->getComponent<Dropdown>();
    SDL_Rect r = uiRect("Canvas/Dropdown");
    auto closed = shoot("dropdown_closed");
    // Half a control's height below the control, where the first row appears once the list is
    // open.
    EXPECT_TRUE(closed->near(r.x + 4, r.y + r.h + r.h / 2, kBackground)) << "nothing below the closed control";
    EXPECT_GT(closed->count(r.x, r.y, r.w, r.h, {255, 255, 255}, 30), 40) << "the caption shows the chosen option";

    dropdown->setExpanded(true);
    frames(1);
    auto open = shoot("dropdown_open");
    // Rows are as high as the control and follow right below it. With the control's top at 100 and
    // a height of 40, the middles of the rows are at 160 and 200.
    int row0 = r.y + r.h + r.h / 2, row1 = r.y + 2 * r.h + r.h / 2;
    // Three pixels from the left edge, where the row's own colour shows, clear of the picture and
    // the text.
    EXPECT_TRUE(open->near(r.x + 3, row0, {28, 31, 38})) << "first option row";
    EXPECT_TRUE(open->near(r.x + 3, row1, {56, 102, 184})) << "the chosen option's row is marked";
    EXPECT_GT(open->count(r.x, r.y + r.h, r.w, r.h, {242, 242, 242}, 30), 30) << "the first option's text";
    // The first option carries a picture (a white square) at its left, the second none.
    const int picX = r.x + r.h / 4; // inside the picture, and left of a text without one
    EXPECT_TRUE(open->near(picX, row0, {255, 255, 255})) << "the first option's picture";
    EXPECT_TRUE(open->near(picX, row1, {56, 102, 184})) << "no picture on the second option";
}

TEST_F(SdlRenderTest, AFrameIsDrawnOnlyWhenWhatItShowsChanged) {
    GH_REQUIRE_DISPLAY();
    ASSERT_TRUE(openScene());
    // These objects belong to the scene loaded above and are gone once it is loaded again at the
    // end, so nothing may use them after that.
    Text* english = scene().find("Canvas/English")->getComponent<Text>();
    GameObject* tinted = scene().find("Tinted");
    auto* health = scene().find("Canvas/Health")->getComponent<Image>();
    auto* button = scene().find("Canvas/Button")->getComponent<Button>();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    // The order matters, as the scene is not reset between cases: the same text can only be set
    // again because the case before has set it.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a label's text set by code", [&] { english->text = "Changed"; }, true},
        {"the same text set again", [&] { english->text = "Changed"; }, false},
        {"a sprite moved",
         [&] {
             tinted->transform().setPosition(tinted->transform().position() + Vec3{0.5f, 0, 0});
         },
         true},
        {"a sprite tinted",
         [&] {
             tinted->getComponent<SpriteRenderer>()->color = Color{0.2f, 0.9f, 0.3f, 1};
         },
         true},
        {"a bar's fill", [&] { health->setFillAmount(0.3f); }, true},
        {"the pointer over a button", [&] { button->onPointerEnter(); }, true},
        {"an object switched off", [&] { scene().find("Over")->setActive(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lets the change of the case before be drawn, so that it is not counted here.
        frames(2);
        const size_t drawn = sdl->framesDrawn(), shown = sdl->framesShown();
        c.change();
        // Three frames run but at most one is drawn: a change costs one drawing, and the frames
        // after it are idle again.
        frames(3);
        EXPECT_EQ(sdl->framesDrawn() - drawn, c.drawn ? 1u : 0u);
        EXPECT_EQ(sdl->framesShown() - shown, c.drawn ? 1u : 0u);
    }
    // Uncovered, the window shows the frame again without drawing it again.
    const size_t drawn = sdl->framesDrawn(), shown = sdl->framesShown();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
    frames(2);
    // The two counters part here: the finished frame is put on the window once more, with nothing
    // rendered anew.
    EXPECT_EQ(sdl->framesDrawn(), drawn);
    EXPECT_EQ(sdl->framesShown(), shown + 1);
    // A new scene is drawn, however like the last one it is.
    ASSERT_TRUE(engine->loadSceneFileNow(testDataDir() + "/scenes/sdl_render.json"));
    frames(1);
    // Still measured from the counts taken before the window was uncovered, which added no
    // drawing.
    EXPECT_EQ(sdl->framesDrawn(), drawn + 1);
}

TEST_F(SdlRenderTest, TheStillLayerGivesTheVeryPixelsOfWholeFrames) {
    GH_REQUIRE_DISPLAY();
    // The same frames, drawn whole and drawn over the layer of what stood still: sprites that
    // move and turn over others, a label that changes, a hover that comes and goes.
    std::vector<std::unique_ptr<Picture>> pictures[2];
    // Run 0 draws whole frames, run 1 uses the still layer. Each opens its own window and loads
    // the scene afresh, so both start alike.
    for (int layered = 0; layered < 2; ++layered) {
        ASSERT_TRUE(openScene());
        sdl->setStillLayer(layered == 1);
        GameObject* turned = scene().find("Turned");
        GameObject* over = scene().find("Over");
        Text* english = scene().find("Canvas/English")->getComponent<Text>();
        auto* button = scene().find("Canvas/Button")->getComponent<Button>();
        for (int f = 0; f < 48; ++f) {
            // A step of 9 degrees makes a full turn in 40 frames, so the sprite passes through
            // many slanted positions.
            turned->transform().setLocalRotation(static_cast<float>(f) * 9);
            // This sprite stands still for 16 frames and only then moves, so something that
            // counted as still has to leave the layer without a trace.
            if (f >= 16) over->transform().setPosition(over->transform().position() + Vec3{0.05f, -0.04f, 0});
            if (f % 12 == 5) english->text = "Frame " + std::to_string(f);
            // The hover lasts from frame 8 to 13, 24 to 29 and 40 to 45.
            if (f % 16 == 8) button->onPointerEnter();
            if (f % 16 == 14) button->onPointerExit();
            frames(1);
            // Shots come after frames 7, 15, 23, 31, 39 and 47, six in each run. The button is not
            // hovered in them, so a highlight left behind in the layer would show.
            if (f % 8 == 7) pictures[layered].push_back(shoot("layer" + std::to_string(layered) + "_" + std::to_string(f)));
        }
        // The window goes before the next run opens its own; the pictures are kept for the
        // comparison.
        close();
    }
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    for (size_t k = 0; k < pictures[0].size(); ++k) {
        SCOPED_TRACE(k);
        const Picture &whole = *pictures[0][k], &layered = *pictures[1][k];
        ASSERT_TRUE(whole.loaded() && layered.loaded());
        ASSERT_EQ(whole.width(), layered.width());
        ASSERT_EQ(whole.height(), layered.height());
        // Pixels must match exactly, with tolerance 0. They are counted and checked once per
        // picture, so a mismatch gives one number and not a message for each pixel.
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (!whole.near(x, y, layered.at(x, y), 0)) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(SdlRenderTest, GridholdWritesAScreenshotOfTheScene) {
    GH_REQUIRE_DISPLAY();
    std::string file = ::testing::TempDir() + "gridhold_" + std::to_string(getpid()) + "_cli_shot.png";
    // A picture left from an earlier run must not pass for the one this run has to write.
    std::remove(file.c_str());
    // LSAN_OPTIONS: under the sanitizers, the display's GL driver and SDL's D-Bus connection
    // keep memory to the end of the process.
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 '") + GRIDHOLD_BINARY + "' --quiet --data '" +
                      testDataDir() + "' --scene-file '" + testDataDir() + "/scenes/sdl_render.json' --size 1280x720 --screenshot '" +
                      file + "' --frames 3";
    // std::system returns a wait status, not the exit code, and WEXITSTATUS means something only
    // if the process ended by itself, so that is asserted first.
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    Picture pic(file);
    ASSERT_TRUE(pic.loaded());
    // The samples below are fixed pixel positions and hold only at this size.
    ASSERT_EQ(pic.width(), 1280);
    ASSERT_EQ(pic.height(), 720);
    // The half-filled bar spans x 440..840 at y 427; it ends at its middle.
    EXPECT_TRUE(pic.near(620, 427, kGreen));
    // The bar's middle is (440 + 840) / 2 = 640. The samples stand 20 pixels to each side of it,
    // so the edge may be a little off without failing the test.
    EXPECT_TRUE(pic.near(660, 427, kBackground));
    EXPECT_TRUE(pic.near(275, 160, {255, 0, 0})); // the PNG's red quadrant
}

} // namespace
} // namespace gh::test
