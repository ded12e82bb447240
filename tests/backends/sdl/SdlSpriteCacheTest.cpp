// The raster cache of SVG sprites: the first draw rasterises a picture and keeps its pixels,
// a later start draws from them, and an entry that does not read back whole is rasterised
// again. Drawn with SDL's software renderer into a surface, so no display is needed.

#include "backends/sdl/SdlSpriteCache.h"
#include "runtime/Log.h"
#include "runtime/Resources.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

class SdlSpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.setEcho(false);
        folder = fs::temp_directory_path() / ("gridhold-rasters-" + std::to_string(getpid()));
        fs::remove_all(folder);
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(target, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        auto s = std::make_shared<Sprite>();
        s->path = "Test/Runtime/square";
        s->file = std::string(GRIDHOLD_TEST_DATA) + "/Resources/Test/Runtime/square.svg";
        s->pixelWidth = 64;
        s->pixelHeight = 32;
        sprite = s;
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        fs::remove_all(folder);
    }

    std::vector<fs::path> entries() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            out.push_back(e.path());
        return out;
    }
    /// The colour the sprite draws with in its middle, as 0xRRGGBB.
    Uint32 drawnMiddle(SdlSpriteCache& cache) {
        SDL_Texture* t = cache.texture(sprite, 1.f);
        if (!t) return 0xFFFFFFFFu;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        const auto* p = static_cast<const Uint8*>(target->pixels) + 16 * target->pitch + 32 * 4;
        return static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2];
    }

    Log log;
    fs::path folder;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SpriteRef sprite;
};

TEST_F(SdlSpriteCacheTest, ASecondStartDrawsFromTheKeptPixels) {
    Uint32 first = 0;
    {
        SdlSpriteCache cache(*renderer, log);
        cache.setRasterCache(folder.string());
        first = drawnMiddle(cache);
    }
    const auto kept = entries();
    ASSERT_EQ(kept.size(), 1u) << "one entry for the one picture at one size";
    EXPECT_NE(kept[0].filename().string().find("-64x32"), std::string::npos) << kept[0];
    EXPECT_EQ(fs::file_size(kept[0]), 16u + 64u * 32u * 4u);

    // Paint the kept pixels blue: a start that draws blue read them instead of the file.
    {
        std::fstream f(kept[0], std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(16);
        for (int i = 0; i < 64 * 32; ++i)
            f.write("\x00\x00\xff\xff", 4);
    }
    SdlSpriteCache again(*renderer, log);
    again.setRasterCache(folder.string());
    EXPECT_EQ(drawnMiddle(again), 0x0000FFu);
    EXPECT_NE(first, 0x0000FFu);
    EXPECT_EQ(log.countErrors(), 0u);
}

TEST_F(SdlSpriteCacheTest, AnEntryThatDoesNotReadBackWholeIsRasterisedAgain) {
    Uint32 fresh = 0;
    {
        SdlSpriteCache cache(*renderer, log);
        cache.setRasterCache(folder.string());
        fresh = drawnMiddle(cache);
    }
    const auto kept = entries();
    ASSERT_EQ(kept.size(), 1u);
    fs::resize_file(kept[0], 100); // cut short, as by a full disk
    SdlSpriteCache again(*renderer, log);
    again.setRasterCache(folder.string());
    EXPECT_EQ(drawnMiddle(again), fresh);
    EXPECT_EQ(fs::file_size(kept[0]), 16u + 64u * 32u * 4u) << "written anew";
}

TEST_F(SdlSpriteCacheTest, WithoutAUsableFolderSpritesStillDraw) {
    // A file where the folder should be: nothing can be kept, and the picture draws all the same.
    std::ofstream(folder.string()) << "not a folder";
    SdlSpriteCache cache(*renderer, log);
    cache.setRasterCache((folder / "svg").string());
    EXPECT_NE(drawnMiddle(cache), 0xFFFFFFFFu);
    EXPECT_EQ(log.countErrors(), 0u);
    SdlSpriteCache none(*renderer, log);
    none.setRasterCache("");
    EXPECT_NE(drawnMiddle(none), 0xFFFFFFFFu);
    fs::remove(folder);
}

} // namespace
} // namespace gh::test
