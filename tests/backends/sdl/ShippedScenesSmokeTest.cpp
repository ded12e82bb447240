// The shipped menu and a battle drawn in a real window: the screenshots are neither blank nor
// a single colour, so a scene that fails to draw shows here.

#include "SdlFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <sys/wait.h>

namespace gh::test {
namespace {

// Runs the game program as a child process for a given scene, has it save a screenshot after a set
// number of frames, then loads that picture and counts its coarse colours. The parameter's short
// name goes into the screenshot's file name and the test's own name.
struct Shot {
    const char* name;
    const char* scene;
    int frames;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Shot.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.scene; }

class ShippedSceneShot : public ::testing::TestWithParam<Shot> {};

TEST_P(ShippedSceneShot, DrawsAVariedPicture) {
    GH_REQUIRE_DISPLAY();
    const Shot& shot = GetParam();
    std::string file = ::testing::TempDir() + "gridhold_" + std::to_string(getpid()) + "_smoke_" + shot.name + ".png";
    // A picture left under the same name would otherwise pass for this run's if the game saved
    // none.
    std::remove(file.c_str());
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 '") + GRIDHOLD_BINARY + "' --quiet --prefs '" +
                      ::testing::TempDir() + "gridhold_" + std::to_string(getpid()) + "_smoke_prefs.json' --scene " + shot.scene +
                      " --size 960x540 --screenshot '" + file + "' --frames " + std::to_string(shot.frames);
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    Picture pic(file);
    ASSERT_TRUE(pic.loaded());
    ASSERT_EQ(pic.width(), 960);
    std::set<int> colours;
    for (int y = 0; y < pic.height(); y += 9)
        for (int x = 0; x < pic.width(); x += 9) {
            auto c = pic.at(x, y);
            // Four bits a channel are kept, so near shades count as one: (255, 128, 16) becomes
            // 0xF81.
            colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
        }
    EXPECT_GT(colours.size(), 40u) << "the " << shot.scene << " screenshot is nearly a single colour";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShippedSceneShot, ::testing::Values(Shot{"menu", "MainMenu", 3}, Shot{"battle", "level1", 240}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gh::test
