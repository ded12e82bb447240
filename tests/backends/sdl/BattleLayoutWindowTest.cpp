// Every shipped battle drawn in a real window of two shapes: the whole field shows. The four
// corner cells, the spawn portals and the exit gates lie wholly inside the view and clear of
// the counter bar and the pause control, and the picture there is the field's, not the bar's
// or the empty background's. Also: the window shows no advert card.

#include "SdlFixture.h"
#include "backends/headless/HeadlessBackend.h"
#include "support/GameProcess.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

namespace gh::test {
namespace {

using nlohmann::json;

struct Layout {
    int level;
    int width, height; // the window
};

void PrintTo(const Layout& l, std::ostream* os) { *os << "level" << l.level << " in " << l.width << "x" << l.height; }

struct PixelRect {
    float x0, y0, x1, y1; // screenshot pixels, origin top-left
    [[nodiscard]] bool inside(const PixelRect& o) const {
        return x0 >= o.x0 - 0.5f && y0 >= o.y0 - 0.5f && x1 <= o.x1 + 0.5f && y1 <= o.y1 + 0.5f;
    }
    [[nodiscard]] bool overlaps(const PixelRect& o) const {
        return x0 < o.x1 - 0.5f && o.x0 < x1 - 0.5f && y0 < o.y1 - 0.5f && o.y0 < y1 - 0.5f;
    }
};

std::ostream& operator<<(std::ostream& os, const PixelRect& r) {
    return os << "[" << r.x0 << ", " << r.y0 << " .. " << r.x1 << ", " << r.y1 << "]";
}

Picture::Rgb rgbOf(const json& c) {
    return {static_cast<int>(std::lround(c[0].get<float>() * 255)), static_cast<int>(std::lround(c[1].get<float>() * 255)),
            static_cast<int>(std::lround(c[2].get<float>() * 255))};
}

// The game in a window, silent, and without leak checks on SDL's own allocations.
void quietWindow() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
}

class BattleLayoutShot : public ::testing::TestWithParam<Layout> {
protected:
    // Sprite sizes and pivots as the game loads them.
    HeadlessBackend backend;
    MemoryPrefs prefs;
    Log log;
    Engine engine{backend, prefs, log, std::string(GRIDHOLD_TEST_DATA) + "/../../assets"};
};

TEST_P(BattleLayoutShot, TheWholeFieldShowsClearOfTheCounterBar) {
    GH_REQUIRE_DISPLAY();
    quietWindow();
    const Layout& l = GetParam();
    const std::string stem = ::testing::TempDir() + "gridhold_" + std::to_string(getpid()) + "_layout_" + std::to_string(l.level) + "_" +
                             std::to_string(l.width);
    {
        std::ofstream script(stem + ".txt");
        // Levels 1 and 6 open with a tutorial bubble over the field's corner: skipped here.
        script << "scene level" << l.level << "\n"
               << (l.level == 1 || l.level == 6 ? "click TutorialUI/Bubble/Skip\n" : "") << "frames 3\n";
    }
    std::string output;
    const int code = runGame("--quiet --prefs '" + stem + ".json' --size " + std::to_string(l.width) + "x" + std::to_string(l.height) +
                                 " --script '" + stem + ".txt' --screenshot '" + stem + ".png' --dump-on-exit '" + stem + ".dump.json'",
                             output);
    ASSERT_EQ(code, 0) << output;
    Picture pic(stem + ".png");
    ASSERT_TRUE(pic.loaded());
    // The view keeps the battle's 16:9 inside any window.
    const float w = static_cast<float>(pic.width()), h = static_cast<float>(pic.height());
    EXPECT_NEAR(w / h, 16.f / 9.f, 0.01f);
    EXPECT_LE(pic.width(), l.width);
    EXPECT_LE(pic.height(), l.height);

    json dump;
    std::ifstream(stem + ".dump.json") >> dump;
    std::map<std::string, json> objects;
    for (const json& o : dump["objects"])
        objects[o["path"].get<std::string>()] = o;
    const json& camera = objects.at("Main Camera");
    const float ppu = h / (2 * camera["components"]["Camera"]["orthographicSize"].get<float>());
    const float camX = camera["position"][0].get<float>(), camY = camera["position"][1].get<float>();
    const Picture::Rgb background = rgbOf(camera["components"]["Camera"]["backgroundColor"]);

    // A sprite's drawn square in screenshot pixels (unturned; the markers are square).
    auto drawn = [&](const json& o) {
        SpriteRef sprite = engine.resources().loadSprite(o["components"]["SpriteRenderer"]["sprite"].get<std::string>());
        EXPECT_TRUE(sprite) << o["path"];
        const float sw = sprite ? sprite->width() : 0, sh = sprite ? sprite->height() : 0;
        const float px = sprite ? sprite->pivot.x : 0.5f, py = sprite ? sprite->pivot.y : 0.5f;
        const float left = o["position"][0].get<float>() - sw * px, top = o["position"][1].get<float>() + sh * (1 - py);
        const float x0 = w / 2 + (left - camX) * ppu, y0 = h / 2 - (top - camY) * ppu;
        return PixelRect{x0, y0, x0 + sw * ppu, y0 + sh * ppu};
    };
    // A UI rectangle anchored to the canvas's right edge or top-right corner, from the
    // 1920 x 1080 reference layout.
    const float ui = w / 1920.f;
    auto rightAnchored = [&](const std::string& path) {
        const json& rt = objects.at(path)["components"]["RectTransform"];
        const float sw = rt["sizeDelta"][0].get<float>() * ui;
        const bool fullHeight = rt["anchorMin"][1].get<float>() == 0 && rt["anchorMax"][1].get<float>() == 1;
        const float sh = fullHeight ? h : rt["sizeDelta"][1].get<float>() * ui;
        const float right = w + rt["anchoredPosition"][0].get<float>() * ui;
        const float top = fullHeight ? 0 : -rt["anchoredPosition"][1].get<float>() * ui;
        return PixelRect{right - sw, top, right, top + sh};
    };
    const PixelRect view{0, 0, w, h};
    const PixelRect bar = rightAnchored("Canvas/CounterBar");
    const PixelRect pause = rightAnchored("Canvas/PauseButton");
    // The bar is drawn where it is laid out.
    EXPECT_TRUE(pic.near(static_cast<int>((bar.x0 + bar.x1) / 2), static_cast<int>(h - 3),
                         rgbOf(objects.at("Canvas/CounterBar")["components"]["Image"]["color"]), 12));

    std::vector<std::string> targets;
    for (const json& o : dump["objects"]) {
        const std::string& path = o["path"].get_ref<const std::string&>();
        if (path.rfind("Markers/", 0) == 0) targets.push_back(path);
    }
    ASSERT_GE(targets.size(), 2u) << "a spawn portal and an exit gate at least";
    // The corner cells, by the grid's table.
    const json* table = nullptr;
    for (const json& o : dump["objects"])
        if (o["components"].contains("LevelManager")) table = &o["components"]["LevelManager"]["allCells"];
    ASSERT_TRUE(table && table->size() == 13u);
    for (auto [row, col] : {std::pair{0, 0}, std::pair{0, 21}, std::pair{12, 0}, std::pair{12, 21}})
        targets.push_back((*table)[static_cast<size_t>(row)][static_cast<size_t>(col)].get<std::string>());

    for (const std::string& path : targets) {
        SCOPED_TRACE(path);
        const PixelRect r = drawn(objects.at(path));
        EXPECT_TRUE(r.inside(view)) << r << " is cut by the view's edge";
        EXPECT_FALSE(r.overlaps(bar)) << r << " lies under the counter bar " << bar;
        EXPECT_FALSE(r.overlaps(pause)) << r << " lies under the pause control " << pause;
        // What shows there is drawn art: a thin ring just inside the square is neither the
        // empty background nor the bar.
        int plain = 0, total = 0;
        for (float t = 0.1f; t < 0.95f; t += 0.1f)
            for (auto [x, y] : {std::pair{r.x0 + 2, r.y0 + (r.y1 - r.y0) * t}, std::pair{r.x1 - 3, r.y0 + (r.y1 - r.y0) * t},
                                std::pair{r.x0 + (r.x1 - r.x0) * t, r.y0 + 2}, std::pair{r.x0 + (r.x1 - r.x0) * t, r.y1 - 3}}) {
                ++total;
                if (pic.near(static_cast<int>(x), static_cast<int>(y), background, 4)) ++plain;
            }
        EXPECT_LT(plain, total / 4) << "the square shows mostly empty background";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BattleLayoutShot,
                         ::testing::Values(Layout{1, 1280, 720}, Layout{2, 1280, 720}, Layout{3, 1280, 720}, Layout{4, 1280, 720},
                                           Layout{5, 1280, 720}, Layout{6, 1280, 720}, Layout{1, 1024, 768}, Layout{2, 1024, 768},
                                           Layout{3, 1024, 768}, Layout{4, 1024, 768}, Layout{5, 1024, 768}, Layout{6, 1024, 768}),
                         [](const auto& info) {
                             return "level" + std::to_string(info.param.level) + "_" + std::to_string(info.param.width);
                         });

TEST(DesktopAdverts, TheWindowShowsNoAdvertCardAndSaysTheServiceIsNotReady) {
    GH_REQUIRE_DISPLAY();
    quietWindow();
    const std::string stem = ::testing::TempDir() + "gridhold_" + std::to_string(getpid()) + "_ads_window";
    {
        // The fourth counted scene change is the one that asks for an advert.
        std::ofstream script(stem + ".txt");
        script << "prefs set CountForAds 3\nscene level1\nclick Canvas/PauseButton\nclick Canvas/PauseMenu/Window/Restart\nframes 2\n"
                  "expect log \"ADS ARE NOT READY\"\nexpect prefs CountForAds == 4\nexpect @GameManagerScr.gameIsPaused == false\n";
    }
    std::string output;
    EXPECT_EQ(runGame("--quiet --prefs '" + stem + ".json' --size 640x360 --script '" + stem + ".txt'", output), 0) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
}

} // namespace
} // namespace gh::test
