// The shipped tutorials played by the real game binary: a new player reads each tutorial,
// follows it and wins; presses on the field move no message on and level 6's wave waits for
// the player and a countdown; a droid that gets through is told and the lesson starts over;
// the bubble keeps clear of the shop, the tower panel, the spawn's road and, on a phone, of the
// glowing cell; and the zoomed battle. The readers are written by tools/make_levels.py --bots,
// the acts and the droid's second lesson by tools/make_levels.py.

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

TEST(TutorialScenario, BuildingWhileAMessageAsksForItMovesNothingOnAndTheWaveWaits) { expectPlaysThrough("tutorial_acts.txt"); }

TEST(TutorialScenario, ADroidThatGetsThroughIsToldAndTheNextDroidTeachesTheLessonAgain) { expectPlaysThrough("tutorial_droid_retry.txt"); }

TEST(TutorialScenario, BubbleKeepsClearOfTheSpawnsRoadAndOfAnOpenShopOrTowerPanel) { expectPlaysThrough("tutorial_bubble.txt"); }

TEST(TutorialScenario, OnAPhoneTheBubbleKeepsOffTheGlowingCell) { expectPlaysThrough("tutorial_bubble_phone.txt", "--phone"); }

TEST(CameraScenario, ZoomedBattleStillTakesTapsAndTheViewStaysOnTheField) { expectPlaysThrough("camera_zoom.txt"); }

} // namespace
} // namespace gh::test
