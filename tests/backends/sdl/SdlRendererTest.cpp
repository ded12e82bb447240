// Which renderer draws the window: the GPU's, or SDL's software renderer where OpenGL itself
// is a software rasteriser; the choice is remembered per display so that the next start skips
// OpenGL; and both renderers draw tiles laid side by side at fractional sizes without a seam.

#include "SdlFixture.h"

#include "backends/sdl/SdlSpriteCache.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace gh::test {
namespace {

TEST(SdlRendererNames, SoftwareRasterisersAreToldFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false}, // LLVM, yet a GPU
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
    EXPECT_EQ(sdlRendererByName("auto"), SdlRenderer::Auto);
    EXPECT_EQ(sdlRendererByName("gpu"), SdlRenderer::Gpu);
    EXPECT_EQ(sdlRendererByName("software"), SdlRenderer::Software);
    EXPECT_EQ(sdlRendererByName("Software"), std::nullopt);
    EXPECT_EQ(sdlRendererByName(""), std::nullopt);
}

class SdlRendererTest : public SdlFixture {
protected:
    // A device folder with a GPU node in it, so that the start looks at OpenGL itself.
    void SetUp() override {
        std::remove(rendererNote().c_str());
        deviceFolder = ::testing::TempDir() + "gridhold_" + std::to_string(getpid()) + "_dev";
        std::filesystem::create_directories(deviceFolder + "/dri");
        std::ofstream(deviceFolder + "/dri/renderD128").put('\n');
    }
    void TearDown() override {
        SdlFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(deviceFolder, ec);
    }
    void reopen(SdlRenderer renderer) {
        close();
        log.clear();
        ASSERT_TRUE(open(Screen::Display, 1280, 720, "dummy", renderer));
    }
    /// Whether this display's OpenGL is a software rasteriser, as the accelerated renderer sees it.
    bool openGlIsSoftware() {
        reopen(SdlRenderer::Gpu);
        if (sdl->rendererName().rfind("opengl", 0) != 0) return false;
        using GetString = const unsigned char*(SDLCALL*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString ? getString(0x1F01) : nullptr;
        return text && isSoftwareRasteriser(reinterpret_cast<const char*>(text));
    }
    std::string note() {
        std::string text;
        readCacheFile(rendererNote(), text);
        return text;
    }
};

TEST_F(SdlRendererTest, ASoftwareOpenGLIsNotedAndTheNextStartGoesStraightToTheSoftwareRenderer) {
    GH_REQUIRE_DISPLAY();
    const bool software = openGlIsSoftware();
    EXPECT_EQ(note(), "") << "naming the GPU renderer writes no note";
    reopen(SdlRenderer::Auto);
    if (!software) {
        EXPECT_EQ(sdl->rendererName().rfind("opengl", 0), 0u) << sdl->rendererName();
        EXPECT_EQ(note(), "") << "a GPU is not noted";
        return;
    }
    EXPECT_EQ(sdl->rendererName(), "software");
    EXPECT_TRUE(sdl->drawsInSoftware());
    EXPECT_EQ(linesContaining("the only OpenGL here is the software rasteriser"), 1);
    const std::string noted = note();
    EXPECT_EQ(noted.rfind("gridhold software OpenGL displays 1\n", 0), 0u) << noted;
    EXPECT_NE(noted.find(std::string("DISPLAY=") + std::getenv("DISPLAY")), std::string::npos) << noted;

    reopen(SdlRenderer::Auto);
    EXPECT_EQ(sdl->rendererName(), "software");
    EXPECT_EQ(linesContaining("as an earlier start found only a software OpenGL on this display"), 1);
    EXPECT_EQ(linesContaining("the only OpenGL here"), 0) << "OpenGL is not opened again";
    EXPECT_EQ(note(), noted) << "a note that holds the display is left as it is";

    // The player's choice wins over the note, either way.
    reopen(SdlRenderer::Gpu);
    EXPECT_EQ(sdl->rendererName().rfind("opengl", 0), 0u) << sdl->rendererName();
    reopen(SdlRenderer::Software);
    EXPECT_EQ(sdl->rendererName(), "software");
    EXPECT_EQ(note(), noted);
}

TEST_F(SdlRendererTest, ANoteOfOtherDisplaysOrNoNoteAtAllMakesTheStartLookAtOpenGLAgain) {
    GH_REQUIRE_DISPLAY();
    const std::string others = "gridhold software OpenGL displays 1\nsdl 2.0.0; video x11; DISPLAY=:12345\n";
    for (const std::string& before : {others, std::string("garbage\nsdl 2.0.0; video x11; DISPLAY=:1\n")}) {
        { std::ofstream(rendererNote(), std::ios::binary | std::ios::trunc) << before; }
        reopen(SdlRenderer::Auto);
        EXPECT_EQ(linesContaining("as an earlier start"), 0);
        // Whether the display's OpenGL is a software one is the other test's to check.
        const bool software = sdl->rendererName() == "software";
        EXPECT_EQ(linesContaining("the only OpenGL here is the software rasteriser"), software ? 1 : 0);
        if (!software) continue;
        const std::string after = note();
        EXPECT_EQ(after.rfind(before == others ? others : "gridhold software OpenGL displays 1\n", 0), 0u)
            << "the other displays stay, a file that is no note is written anew: " << after;
        EXPECT_NE(after.find(std::string("DISPLAY=") + std::getenv("DISPLAY")), std::string::npos) << after;
        EXPECT_EQ(after.find("garbage"), std::string::npos) << after;
    }
}

#if defined(__linux__)
TEST_F(SdlRendererTest, WithoutAGpuDeviceOpenGLIsNotOpenedAtAll) {
    GH_REQUIRE_DISPLAY();
    std::filesystem::remove_all(deviceFolder + "/dri");
    reopen(SdlRenderer::Auto);
    EXPECT_EQ(sdl->rendererName(), "software");
    EXPECT_EQ(linesContaining("SDL: no GPU device here"), 1);
    EXPECT_EQ(linesContaining("the only OpenGL here"), 0);
    EXPECT_EQ(note(), "") << "nothing to remember: the next start sees no device either";
    // A device node for the NVIDIA driver counts as one.
    std::ofstream(deviceFolder + "/nvidia0").put('\n');
    reopen(SdlRenderer::Auto);
    EXPECT_EQ(linesContaining("SDL: no GPU device here"), 0);
    EXPECT_NE(note().find("; device nvidia0"), std::string::npos) << "looked at OpenGL, and noted what it found: " << note();
}
#endif

// Tiles at 66.67 / 3 pixels a side: SDL's software renderer cuts such positions and sizes to
// whole pixels, which left a column and a row of the background between every third pair.
class SdlTileSeamTest : public SdlFixture, public ::testing::WithParamInterface<SdlRenderer> {};

TEST_P(SdlTileSeamTest, TilesLaidSideBySideAtFractionalSizesMeetWithoutASeam) {
    GH_REQUIRE_DISPLAY();
    ASSERT_TRUE(open(Screen::Display, 1280, 720, "dummy", GetParam()));
    engine->newEmptyScene("Tiles");
    GameObject& cam = scene().createObject("Main Camera");
    cam.addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    SpriteRef square = engine->resources().loadSprite("Sdl/Square");
    ASSERT_TRUE(square);
    const float side = 1.f / 3.f, scale = side / square->width();
    constexpr int kTiles = 12;
    for (int row = 0; row < kTiles; ++row)
        for (int col = 0; col < kTiles; ++col) {
            GameObject& tile = scene().createObject("Tile");
            tile.transform().setLocalPosition({(static_cast<float>(col) - kTiles / 2.f + 0.5f) * side + 0.01f,
                                               (static_cast<float>(row) - kTiles / 2.f + 0.5f) * side + 0.01f, 0});
            tile.transform().setLocalScale({scale, scale, 1});
            tile.addComponent<SpriteRenderer>().sprite = square;
        }
    frames(1);
    auto pic = shoot("tiles");
    ASSERT_TRUE(pic->loaded());
    // Well inside the block of tiles, along a row and a column, nothing of the background shows.
    const int cx = pic->width() / 2, cy = pic->height() / 2, reach = static_cast<int>(pic->height() / 10.8f * side * (kTiles / 2 - 1));
    EXPECT_EQ(pic->count(cx - reach, cy, 2 * reach, 1, {0, 0, 0}, 40), 0) << "a dark column between tiles, " << sdl->rendererName();
    EXPECT_EQ(pic->count(cx, cy - reach, 1, 2 * reach, {0, 0, 0}, 40), 0) << "a dark row between tiles, " << sdl->rendererName();
    EXPECT_GT(pic->count(cx - reach, cy, 2 * reach, 1, {255, 255, 255}, 40), reach) << "the tiles are drawn";
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlTileSeamTest, ::testing::Values(SdlRenderer::Software, SdlRenderer::Gpu),
                         [](const auto& info) { return info.param == SdlRenderer::Software ? "Software" : "Gpu"; });

} // namespace
} // namespace gh::test
