// The typed field probe: a selector resolves to a live field, one value is read or written in
// place with the reason returned when it does not fit, and a tap presses the middle of what a
// player sees.

#include "support/HeadlessFixture.h"

#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "runtime/Camera.h"
#include "testbench/FieldProbe.h"
#include "testbench/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace gh::test {
namespace {

// Drives the field probe against live scenes in a headless engine. Each test loads or builds a
// scene, steps a frame, then reads or writes fields through selectors such as
// "Tower:Button.onClick[1].method" and checks the outcome on the components themselves, not just
// through the probe. Press tests add a ScenarioRunner on the same engine, so a script command and
// a direct probe call can be compared. The engine outlives each probe and runner, which work on it
// by reference.
class FieldProbeTest : public HeadlessFixture {
protected:
    FieldProbeTest() : HeadlessFixture(testDataDir()) {}
    void load(const std::string& scene) {
        // A failed load leaves only this helper, not the test that called it, so tests still check
        // the objects they look up afterwards.
        ASSERT_TRUE(engine.loadSceneNow(scene));
        frames(1);
    }
    FieldProbe probe{engine};
};

TEST_F(FieldProbeTest, SettingOneEntryOfAListWritesItInPlaceAndLeavesTheRestAsTheyWere) {
    load("RuntimeUi");
    GameObject* tower = scene().findByPath("Tower");
    ASSERT_NE(tower, nullptr);
    auto* button = tower->getComponent<Button>();
    ASSERT_NE(button, nullptr);
    // Entry 1 begins as an exact copy of entry 0, so a write that landed in the wrong entry, or
    // that reset the target, shows up below.
    button->onClick.push_back(button->onClick[0]);
    // Taken after push_back, which may move the entries to new storage and leave an older address
    // dangling.
    const MethodBinding* first = &button->onClick[0];

    ASSERT_TRUE(probe.set("Tower:Button.onClick[1].method", "Stop"));
    EXPECT_EQ(&button->onClick[0], first); // the list was not loaded again
    EXPECT_EQ(button->onClick[0].method, "Play");
    EXPECT_EQ(button->onClick[1].method, "Stop");
    EXPECT_EQ(button->onClick[1].target.get(), button->onClick[0].target.get());
    EXPECT_EQ(probe.get("Tower:Button.onClick[1].method").valueOr(nullptr), "Stop");

    // The handle is the value itself.
    Result<Place> p = probe.find("Tower:Button.onClick[1].method");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->field.as<std::string>(), &button->onClick[1].method);
    // Asking for the wrong type gives null instead of a converted value.
    EXPECT_EQ(p->field.as<int>(), nullptr);
}

TEST_F(FieldProbeTest, AValueThatDoesNotFitIsRefusedWithItsReasonAndNothingIsLogged) {
    load("RuntimeUi");
    // The count is compared after all the cases, so a refusal that also wrote a log line would
    // raise it.
    const size_t lines = log.written();
    struct Case {
        const char* selector;
        json value;
        const char* reason;
    };
    for (const Case& c : {
             Case{"Board:SpriteRenderer.sortingOrder", "high",
                  "SCENE: [script / Board] SpriteRenderer.sortingOrder: expected an int, found \"high\""},
             Case{"Tower:Button.onClick[0].target", "Nowhere",
                  "SCENE: [script / Tower] Button.onClick[0].target: unresolved reference \"Nowhere\""},
             Case{"Board.childCount", 3, "cannot set \"childCount\" to 3"},
             Case{"Board.position", "up", "cannot set \"position\" to \"up\""},
             Case{"Tower:Dropdown.options[7]", "x", "index [7] out of range in \"options[7]\""},
         }) {
        Result<> r = probe.set(c.selector, c.value);
        EXPECT_FALSE(r) << c.selector;
        EXPECT_EQ(r.error(), c.reason);
    }
    EXPECT_EQ(log.written(), lines);
    // The refused "high" left the number as it was.
    EXPECT_EQ(probe.get("Board:SpriteRenderer.sortingOrder").valueOr(nullptr), 0);
}

TEST_F(FieldProbeTest, AReferenceIsFollowedIntoTheObjectItNames) {
    load("RuntimeUi");
    Result<GameObject*> caption = probe.object("Tower:Dropdown.captionText");
    ASSERT_TRUE(caption);
    EXPECT_EQ((*caption)->path(), "Tower/Caption");
    EXPECT_EQ(probe.get("Tower:Dropdown.captionText.text").valueOr(nullptr), "slow");
    EXPECT_EQ(probe.object("Tower:Dropdown.options[0]").error(), "\"Tower:Dropdown.options[0]\" names no object");
}

TEST_F(FieldProbeTest, APressLandsInTheMiddleOfTheColliderOrIsRefusedWithoutOne) {
    engine.newEmptyScene();
    GameObject& cam = scene().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    GameObject& box = scene().createObject("Box");
    box.transform().setPosition({2, 1, 0});
    auto& collider = box.addComponent<BoxCollider>();
    // The centre is position plus offset: (2, 1) + (0.5, 0.5) = (2.5, 1.5). It differs from the
    // object's own position, so a press aimed at the transform would miss the expected point.
    collider.size = {2, 2};
    collider.offset = {0.5f, 0.5f};
    scene().createObject("Empty");
    frames(1);

    Result<Vec2> at = probe.pressPoint(box);
    ASSERT_TRUE(at) << at.error();
    const Vec3 middle = engine.mainCamera()->worldToScreen({2.5f, 1.5f, 0});
    EXPECT_FLOAT_EQ(at->x, middle.x);
    EXPECT_FLOAT_EQ(at->y, middle.y);

    std::ostringstream out;
    ScenarioRunner runner(engine, out);
    bool failed = false;
    // The number passed to execute comes back in the error text, here as "error 1".
    EXPECT_EQ(runner.execute("tap Empty", 1, failed), "error 1: \"Empty\" has no rectangle on screen and no collider to press");
    EXPECT_EQ(runner.execute("hover Box", 2, failed), "ok");
    EXPECT_FLOAT_EQ(engine.input().pointerPosition().x, middle.x);
}

class FieldProbeBattleTest : public HeadlessFixture {
protected:
    FieldProbe probe{engine};
};

TEST_F(FieldProbeBattleTest, TappingABattleCellByItsPathOpensThatCellsOwnShop) {
    std::ostringstream out;
    ScenarioRunner runner(engine, out);
    bool failed = false;
    ASSERT_EQ(runner.execute("scene-file " + testDataDir() + "/scenes/towers_battle.json", 1, failed), "ok");
    // Build cells along a row and a column; the sprite's pivot is a corner of the square.
    for (const auto& [column, row] : {std::pair{0, 0}, std::pair{5, 0}, std::pair{21, 12}, std::pair{3, 7}}) {
        Result<GameObject*> cell = probe.cell(column, row);
        ASSERT_TRUE(cell) << cell.error();
        // Ground cells are passed over, and so is a cell whose field cannot be read, since the
        // fallback is true as well.
        if (probe.get((*cell)->path() + ":CellScr.isGround").valueOr(true) == true) continue;
        ASSERT_EQ(runner.execute("tap " + (*cell)->path(), 2, failed), "ok");
        EXPECT_EQ(probe.get("@ShopScr.selfCell").valueOr(nullptr), (*cell)->path()) << column << ", " << row;
        // The shop is closed and a frame stepped before the next round, so the next tap does not
        // meet the shop of the previous cell.
        ASSERT_EQ(runner.execute("call @ShopScr.CloseShop", 3, failed), "ok");
        ASSERT_EQ(runner.execute("frames 1", 4, failed), "ok");
    }
}

} // namespace
} // namespace gh::test
