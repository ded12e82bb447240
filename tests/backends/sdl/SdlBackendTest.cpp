// The backend's caches and its failures: label textures are built once and evicted when
// unused; sprites, fonts and the display that are missing are reported once and the game
// goes on. Runs on SDL's dummy video driver.

#include "SdlFixture.h"

#include "runtime/Camera.h"
#include "runtime/Canvas.h"
#include "runtime/GameObject.h"
#include "runtime/Image.h"
#include "runtime/RectTransform.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Text.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace gh::test {
namespace {

class SdlBackendTest : public SdlFixture {
protected:
    GameObject& canvas() {
        GameObject& c = scene().createObject("Canvas");
        c.addComponent<Canvas>();
        c.addComponent<RectTransform>();
        return c;
    }
    Text& label(GameObject& parent, const std::string& text) {
        GameObject& o = scene().createObject("Label", &parent);
        o.addComponent<RectTransform>().sizeDelta = {600, 100};
        Text& t = o.addComponent<Text>();
        t.text = text;
        return t;
    }
};

TEST_F(SdlBackendTest, LabelTexturesAreBuiltOnceAndEvictedWhenNoLongerDrawn) {
    ASSERT_TRUE(open(Screen::Dummy));
    engine->newEmptyScene("Texts");
    Text& score = label(canvas(), "Score 1");
    frames(2);
    size_t built = sdl->textRasterisations();
    EXPECT_GE(built, 1u);
    frames(10);
    score.color = {1, 0, 0, 0.5f}; // a colour change tints the same texture
    frames(10);
    EXPECT_EQ(sdl->textRasterisations(), built);

    score.text = "Score 2";
    frames(1);
    EXPECT_EQ(sdl->textRasterisations(), built + 1);
    EXPECT_EQ(sdl->cachedTexts(), 2u);
    frames(200);
    EXPECT_EQ(sdl->cachedTexts(), 1u) << "\"Score 1\" was evicted";
    EXPECT_EQ(sdl->textRasterisations(), built + 1);
}

TEST_F(SdlBackendTest, ASpriteOrFontThatDoesNotLoadIsLoggedOnceAndDrawsNothing) {
    ASSERT_TRUE(open(Screen::Dummy));
    sdl->setFontFiles("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    engine->newEmptyScene("Broken");
    GameObject& cam = scene().createObject("Main Camera");
    cam.addComponent<Camera>();
    GameObject& sprite = scene().createObject("Sprite");
    sprite.addComponent<SpriteRenderer>().sprite = engine->resources().loadSprite("Sdl/Broken");
    ASSERT_TRUE(sprite.getComponent<SpriteRenderer>()->sprite);
    GameObject& c = canvas();
    GameObject& image = scene().createObject("Image", &c);
    image.addComponent<RectTransform>();
    image.addComponent<Image>().sprite = engine->resources().loadSprite("Sdl/Broken");
    label(c, "Hello");
    label(c, "Bold").bold = true;
    frames(5);
    EXPECT_EQ(linesContaining("Sdl/Broken.png"), 1);
    EXPECT_EQ(linesContaining("/nonexistent/Regular.ttf"), 1);
    EXPECT_EQ(linesContaining("/nonexistent/Bold.ttf"), 1);

    // Nothing of them is drawn: the frame is the camera's background alone.
    auto pic = shoot("broken");
    Color bg = engine->mainCamera()->backgroundColor;
    Picture::Rgb expected{static_cast<int>(bg.r * 255 + 0.5f), static_cast<int>(bg.g * 255 + 0.5f), static_cast<int>(bg.b * 255 + 0.5f)};
    EXPECT_EQ(pic->count(0, 0, pic->width(), pic->height(), expected, 2), pic->width() * pic->height());
}

TEST_F(SdlBackendTest, SvgSpritesAreRasterisedForTheSizeTheyAreDrawnAt) {
    ASSERT_TRUE(open(Screen::Dummy, 1920, 1080));
    engine->newEmptyScene("Big");
    GameObject& cam = scene().createObject("Main Camera");
    cam.addComponent<Camera>();
    GameObject& big = scene().createObject("Big");
    big.transform().setLocalScale({4, 4, 1}); // a circle of 100 SVG pixels drawn 400 pixels wide
    big.addComponent<SpriteRenderer>().sprite = engine->resources().loadSprite("Sdl/Circle");
    frames(1);
    auto pic = shoot("svg");
    // Its left edge on the middle row is as sharp as a circle drawn at that size: at most a
    // pixel or two between white and background, not a blur stretched four times.
    int edge = 1920 / 2 - 200, blurred = 0;
    for (int x = edge - 8; x <= edge + 8; ++x) {
        int r = pic->at(x, 540).r;
        if (r > 40 && r < 230) ++blurred;
    }
    EXPECT_TRUE(pic->near(edge + 4, 540, {255, 255, 255}, 4));
    EXPECT_TRUE(pic->near(edge - 4, 540, {20, 23, 26}, 4));
    EXPECT_LE(blurred, 2);
}

TEST_F(SdlBackendTest, WithoutADisplayGridholdSaysSoAndExitsWithOne) {
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy '") + GRIDHOLD_BINARY +
                      "' --quiet --data '" + testDataDir() + "' --scene-file '" + testDataDir() +
                      "/scenes/sdl_render.json' --screenshot '" + ::testing::TempDir() + "gridhold_" + std::to_string(getpid()) +
                      "_nodisplay.png' --frames 1 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p))
        out += buf.data();
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(out.find("gridhold: no display available (try --headless)\n"), std::string::npos) << out;
}

TEST_F(SdlBackendTest, PrefPathNeedsNoDisplay) {
    std::string path = sdlPrefPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), '/');
    EXPECT_NE(path.find("gridhold"), std::string::npos);
}

} // namespace
} // namespace gh::test
