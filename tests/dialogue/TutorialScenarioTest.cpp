// The shipped tutorials played by the real game binary: a new player reads level 1's tutorial,
// follows it and wins; level 6's tutorial waits for the droid's end; the bubble keeps clear of
// the shop and the tower panel, and on a phone of the glowing cell; and the zoomed battle.
// The tutorial scripts are written by tools/make_levels.py --bots.

#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace gh::test {
namespace {

void expectPlaysThrough(const std::string& name, const std::string& options = "") {
    const std::string script = scenarioPath(name);
    ASSERT_TRUE(std::filesystem::exists(script)) << script << " is missing";
    std::string output;
    int code = runGame(
        std::string("--data \"") + GRIDHOLD_SOURCE_DATA + "\" --headless --quiet " + options + " --script \"" + script + "\"", output);
    EXPECT_EQ(code, 0) << name << ":\n" << output;
    EXPECT_EQ(output.find("error "), std::string::npos) << output;
}

TEST(TutorialScenario, NewPlayerReadsLevelOnesTutorialFollowsItAndWins) { expectPlaysThrough("tutorial_level1.txt"); }

TEST(TutorialScenario, LevelSixTutorialWaitsForTheDroidsEndAndTheLevelIsWon) { expectPlaysThrough("tutorial_level6.txt"); }

TEST(TutorialScenario, BubbleMovesToTheOtherEdgeWhileAShopOrTowerPanelWouldCoverIt) { expectPlaysThrough("tutorial_bubble.txt"); }

TEST(TutorialScenario, OnAPhoneTheBubbleKeepsOffTheGlowingCell) { expectPlaysThrough("tutorial_bubble_phone.txt", "--phone"); }

TEST(CameraScenario, ZoomedBattleStillTakesTapsAndTheViewStaysOnTheField) { expectPlaysThrough("camera_zoom.txt"); }

} // namespace
} // namespace gh::test
