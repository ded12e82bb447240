// UI layout, pointer events on UI and world objects, buttons, drop-downs, sliders and input.

#include "CanvasFixture.h"

#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "runtime/Camera.h"
#include "runtime/Canvas.h"
#include "runtime/Dropdown.h"
#include "runtime/GridLayout.h"
#include "runtime/Image.h"
#include "runtime/RectTransform.h"
#include "runtime/Slider.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Text.h"
#include "runtime/Ui.h"

#include <cmath>
#include <functional>

namespace gh::test {
namespace {

// Feeds settings and pointer input to a running engine, lets frames pass, and checks the
// rectangles, events and bound calls that come out. Tests build elements with element() or
// makeButton(), drive the pointer with pointerAt() and tapAt(), and read what the Probe components
// wrote to the trace through events(). Layout and fed input take effect in a frame, so a test runs
// frames() between a change and its check. The trace keeps growing until clearTrace(), which is
// why it is emptied after set-up and between steps. Coordinates start at the lower left with y
// upwards, so (960, 540) is the middle of the 1920 x 1080 screen used unless a test sets another.
class UiTest : public CanvasFixture {
protected:
    // A null parent puts the element directly on the fixture's canvas. Names may repeat, as the
    // grid tests' cells do. The rectangle is worked out by the next frame, so reading rect or
    // screenRect straight after this call is too early.
    GameObject& element(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
        auto& o = scene().createObject(name, parent ? parent : canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return o;
    }
    /// A 200 x 100 button in the middle of the screen with a label over it, both probed.
    GameObject& makeButton() {
        // Half of 200 x 100 on each side of (960, 540) makes the button span x 860..1060 and y
        // 490..590, the range the tests' pointer positions are chosen against.
        GameObject& b = element("Button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        b.addComponent<Image>();
        b.addComponent<Button>();
        b.addComponent<Probe>().label = "button";
        // Anchors from 0 to 1 with no size of its own stretch the label over its whole parent, so
        // a pointer on the button meets the label first.
        GameObject& l = element("Label", &b, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        l.addComponent<Text>().text = "Play";
        l.addComponent<Probe>().label = "label";
        // Drops what building the objects may have traced, so a test's expected list starts with
        // its own input.
        clearTrace();
        return b;
    }
    // Binds the target's Probe, which traces the call as its label followed by ":Hit " and the
    // argument. A negative arg leaves the argument unset, so the caller's own value is passed on,
    // such as a drop-down's new index.
    MethodBinding bindHit(GameObject& target, int arg) {
        MethodBinding m;
        m.target = target.ref();
        m.component = "Probe";
        m.method = "Hit";
        if (arg >= 0) m.arg = arg;
        return m;
    }
    // The frame is what makes the engine take the fed position and send enter and exit events.
    void pointerAt(Vec2 p) {
        engine.input().movePointer(p);
        frames(1);
    }
    // Press and release get a frame each, so down is handled before up. Both fed before a single
    // frame is a different case, tested in TapFedInOneGoStillClicksAButton.
    void tapAt(Vec2 p) {
        engine.input().movePointer(p);
        engine.input().pressPointer();
        frames(1);
        engine.input().releasePointer();
        frames(1);
    }
    // Compares within a thousandth, because the positions are float products of scales and anchors
    // and need not come out exact.
    static void expectRect(const Rect& r, Rect want) {
        EXPECT_NEAR(r.x, want.x, 1e-3);
        EXPECT_NEAR(r.y, want.y, 1e-3);
        EXPECT_NEAR(r.w, want.w, 1e-3);
        EXPECT_NEAR(r.h, want.h, 1e-3);
    }

    /// The pointer events and bound calls of the trace, without the lifecycle calls.
    static std::vector<std::string> events(const std::string& prefix = "") {
        std::vector<std::string> out;
        for (auto& l : trace()) {
            // Searching backwards from position 0 can match only at the start, so this keeps lines
            // that begin with the prefix; an empty prefix keeps them all.
            if (l.rfind(prefix, 0) != 0) continue;
            // A bound call ends in its argument, so it is looked for inside the line, while the
            // pointer events below are recognised by their endings.
            bool event = l.find(":Hit ") != std::string::npos;
            for (const char* e : {":enter", ":exit", ":down", ":up", ":click"})
                event = event || l.ends_with(e);
            if (event) out.push_back(l);
        }
        return out;
    }
};

// =============================================================================================
// [SECTION] layout
// =============================================================================================

TEST_F(UiTest, ScreenCanvasPlacesRectanglesByAnchorsPivotAndSizeScaledToTheScreen) {
    backend.setScreenSize({960, 540}); // half the reference resolution
    GameObject& corner = element("Corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100});
    GameObject& inner = element("Inner", &corner, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 20});
    GameObject& stretched = element("Stretched", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20});
    frames(1);
    // rect is in canvas units and does not depend on the screen's size: 1920 - 10 - 200 = 1710
    // across and 1080 - 20 - 100 = 960 up, since the pivot (1, 1) puts the upper right corner at
    // the anchored position.
    expectRect(corner.getComponent<RectTransform>()->rect, {1710, 960, 200, 100});
    expectRect(corner.getComponent<RectTransform>()->screenRect, {855, 480, 100, 50});
    // The child's offset is counted from its parent's lower left corner and scaled too: 855 + 5 /
    // 2 = 857.5 and 480 + 5 / 2 = 482.5.
    expectRect(inner.getComponent<RectTransform>()->screenRect, {857.5f, 482.5f, 25, 10});
    // On stretched anchors sizeDelta is added to the parent's size, so a negative one is an inset:
    // 1920 - 40 = 1880 units make 940 px, with 20 units, or 10 px, left free on each side.
    expectRect(stretched.getComponent<RectTransform>()->screenRect, {10, 5, 940, 530});
}

TEST_F(UiTest, ScreenOfAnotherShapeScalesBetweenWidthAndHeight) {
    backend.setScreenSize({1000, 1000});
    frames(1);
    float scale = canvas->getComponent<Canvas>()->screenScale;
    // The scale is the geometric mean of the two ratios, 0.521 for the width and 0.926 for the
    // height, which gives about 0.694. Their plain average would be 0.723 and fail here.
    EXPECT_NEAR(scale, std::sqrt((1000.f / 1920) * (1000.f / 1080)), 1e-4);
    expectRect(canvas->getComponent<RectTransform>()->screenRect, {0, 0, 1000, 1000});
}

// A phone's canvas keeps its unit at most 0.0598 mm: as on the reference phone on a larger
// phone, scaled with the screen like any other on a smaller one.
TEST_F(UiTest, CanvasWithAUnitSizeKeepsItOnALargerScreenAndScalesDownOnASmallerOne) {
    Canvas* c = canvas->getComponent<Canvas>();
    c->unitMillimetres = 0.0598f;
    // With 1 the height alone decides the scale, so the expected values below divide by 1080 and
    // ignore the width.
    c->matchWidthOrHeight = 1;
    backend.setPixelsPerInch(460);
    struct Case {
        Vec2 screen;
        float scale;
    };
    // The unit size caps the scale at 0.0598 * 460 / 25.4 = 1.083. The 1290 px screen would scale
    // by 1.194 and is held at the cap, the 1080 px one stays below it at 1, and the 1170 px one
    // lands on it almost exactly.
    for (const Case& k : {Case{{2532, 1170}, 1170.f / 1080}, Case{{2796, 1290}, 0.0598f * 460 / 25.4f}, Case{{2340, 1080}, 1.f}}) {
        backend.setScreenSize(k.screen);
        frames(1);
        // The tolerance is wider than elsewhere because 1170 / 1080 = 1.0833 and the cap of 1.0830
        // differ slightly, and either may come out for the first screen.
        EXPECT_NEAR(c->screenScale, k.scale, 2e-3) << k.screen.x << "x" << k.screen.y;
    }
}

TEST_F(UiTest, ScaledElementGrowsAboutItsPivot) {
    // With the pivot in the lower left corner that corner stays at (960, 540), and doubling the
    // scale extends the element only to the right and upwards.
    GameObject& e = element("E", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50});
    e.transform().setLocalScale({2, 2, 1});
    frames(1);
    expectRect(e.getComponent<RectTransform>()->screenRect, {960, 540, 200, 100});
}

TEST_F(UiTest, WorldCanvasSitsAtItsObjectsPlaceInTheWorld) {
    auto& world = scene().createObject("HealthBar");
    world.transform().setPosition({2, 1, 0});
    // The scale turns 200 x 100 canvas units into 2 x 1 world units, which are 200 x 100 px again.
    // Centred on pixel (1160, 640), the canvas has its lower left corner at (1060, 590), and the
    // stretched child must fill exactly that.
    world.transform().setLocalScale({0.01f, 0.01f, 1});
    world.addComponent<Canvas>().renderMode = Canvas::WorldSpace;
    world.addComponent<RectTransform>().sizeDelta = {200, 100};
    auto& fill = scene().createObject("Fill", &world);
    auto& rt = fill.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    frames(1);
    // 100 pixels per world unit: (2, 1) is 200 px right of and 100 px above the centre.
    expectRect(rt.screenRect, {1060, 590, 200, 100});
}

TEST_F(UiTest, GridLayoutFillsRowsFromTheUpperLeft) {
    GameObject& grid = element("Grid", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300});
    auto& g = grid.addComponent<GridLayout>();
    g.cellSize = {100, 50};
    g.spacing = {10, 10};
    g.constraintCount = 2;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i)
        cells.push_back(&element("Cell", &grid, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}));
    frames(1);
    // Rows start at the top while y counts upwards: 300 - 50 = 250 for the first row and 250 - 10
    // - 50 = 190 for the second. The second column begins at 100 + 10 = 110. The cells' own size
    // of 1 x 1 is replaced by cellSize.
    expectRect(cells[0]->getComponent<RectTransform>()->rect, {0, 250, 100, 50});
    expectRect(cells[1]->getComponent<RectTransform>()->rect, {110, 250, 100, 50});
    expectRect(cells[2]->getComponent<RectTransform>()->rect, {0, 190, 100, 50});
}

TEST_F(UiTest, PartsAddedAfterALayoutTakePartInTheNext) {
    // The layout remembers which objects have which UI parts; one added later must count.
    GameObject& grid = element("Grid", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300});
    GameObject& cell = element("Cell", &grid, {0, 0}, {0, 0}, {0, 0}, {7, 7}, {1, 1});
    // This object gets no RectTransform until after the first frame, so that layout passes over it
    // as a plain object.
    auto& bare = scene().createObject("Bare", canvas);
    frames(1);
    expectRect(cell.getComponent<RectTransform>()->rect, {7, 7, 1, 1});
    // The grid takes over an element already placed at (7, 7): the next frame must put it in the
    // first cell, at 300 - 50 = 250 up, and give it the cell's size.
    grid.addComponent<GridLayout>().cellSize = {100, 50};
    auto& late = bare.addComponent<RectTransform>();
    late.anchorMin = late.anchorMax = late.pivot = {0, 0};
    late.sizeDelta = {40, 30};
    frames(1);
    expectRect(cell.getComponent<RectTransform>()->rect, {0, 250, 100, 50});
    expectRect(late.rect, {0, 0, 40, 30});
}

TEST_F(UiTest, ScreenCanvasKeptFromTheLastPassIsLaidOutAgainWhenAnyInputChanges) {
    // A screen canvas whose tree is as it was keeps its results; every change below must give
    // what a layout from nothing gives.
    GameObject& panel = element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {400, 300});
    GameObject& label = element("Label", &panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    GameObject& grid = element("Grid", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300});
    auto& g = grid.addComponent<GridLayout>();
    g.cellSize = {100, 50};
    g.constraintCount = 2;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i)
        cells.push_back(&element("Cell", &grid, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}));
    // Takes four numbers for both rectangles of each RectTransform in the scene and the length of
    // the draw list, so two layouts can be compared as a whole. An added or removed element shows
    // as well, because it changes the snapshot's length.
    auto snapshot = [&] {
        std::vector<float> out;
        for (Component* c : scene().componentsOfType(typeid(RectTransform))) {
            auto* rt = static_cast<RectTransform*>(c);
            for (const Rect& r : {rt->rect, rt->screenRect})
                out.insert(out.end(), {r.x, r.y, r.w, r.h});
        }
        out.push_back(static_cast<float>(Ui::drawList(scene()).size()));
        return out;
    };
    RectTransform& p = *panel.getComponent<RectTransform>();
    Canvas& c = *canvas->getComponent<Canvas>();
    // The changes pile up and their order matters: the hidden cell is shown again by the next
    // entry, and the "Late" child added here is looked up after the loop. The functions hold
    // references to the objects above, so those must outlive the list.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"position",
         [&] {
             p.anchoredPosition = {-30, 5};
         }},
        {"size",
         [&] {
             p.sizeDelta = {500, 100};
         }},
        {"pivot",
         [&] {
             // The anchored position now holds the panel's upper left corner instead of its
             // centre. For the 500 x 100 panel at (-30, 5) the left edge goes from 960 - 30 - 250
             // = 680 to 930.
             p.pivot = {0, 1};
         }},
        {"anchors",
         [&] {
             // Moving one anchor alone stretches the panel over half the canvas in both
             // directions, with sizeDelta added on top: 960 + 500 = 1460 wide and 540 + 100 = 640
             // high.
             p.anchorMin = {0, 0};
         }},
        {"scale",
         [&] {
             panel.transform().setLocalScale({2, 1, 1});
         }},
        {"a child's size",
         [&] {
             label.getComponent<RectTransform>()->sizeDelta = {0, 0};
         }},
        {"grid cells",
         [&] {
             g.cellSize = {60, 60};
         }},
        {"grid columns", [&] { g.constraintCount = 1; }},
        {"a grid child hidden", [&] { cells[0]->setActive(false); }},
        {"a grid child shown", [&] { cells[0]->setActive(true); }},
        {"a child added",
         [&] {
             element("Late", &panel, {0, 0}, {0, 0}, {0, 0}, {3, 4}, {5, 6});
         }},
        {"a child moved", [&] { label.setParent(&grid, false); }},
        {"the screen",
         [&] {
             backend.setScreenSize({1280, 1024});
         }},
        {"width or height", [&] { c.matchWidthOrHeight = 1; }},
        {"reference",
         [&] {
             c.referenceResolution = {1280, 720};
         }},
    };
    // Lets the layout settle and run once more on an unchanged tree, so the first change meets
    // results that are already kept.
    frames(2);
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const std::vector<float> before = snapshot();
        change();
        frames(1);
        const std::vector<float> kept = snapshot();
        // Guards the comparison below: a change with no visible effect would pass it even if the
        // layout had ignored the change.
        EXPECT_NE(kept, before);
        // Dropping the kept results forces the next frame to lay everything out from nothing,
        // which gives the reference for the snapshot taken before.
        scene().uiMemos.clear();
        frames(1);
        EXPECT_EQ(kept, snapshot());
    }
    // An element removed and another made in its place, alike in every setting (and likely at
    // the same address), is laid out as the new element it is.
    GameObject* late = panel.findChild("Late");
    ASSERT_NE(late, nullptr);
    scene().destroy(*late);
    // This frame runs without the element, so its replacement is not just a change within one
    // frame.
    frames(1);
    GameObject& again = element("Late", &panel, {0, 0}, {0, 0}, {0, 0}, {3, 4}, {5, 6});
    frames(1);
    // The rectangle alone could be left over or zero, so both the flag and a real width are asked
    // for.
    EXPECT_TRUE(again.getComponent<RectTransform>()->laidOut);
    EXPECT_GT(again.getComponent<RectTransform>()->screenRect.w, 0);
    // Laid out as a world canvas in between, its screen results are worked out afresh.
    frames(1);
    const std::vector<float> screen = snapshot();
    // Each mode gets a frame of its own, so the world pass really runs and writes other results
    // before the screen pass has to restore the first ones.
    c.renderMode = Canvas::WorldSpace;
    frames(1);
    c.renderMode = Canvas::ScreenSpace;
    frames(1);
    EXPECT_EQ(snapshot(), screen);
}

// =============================================================================================
// [SECTION] pointer events
// =============================================================================================

TEST_F(UiTest, PointerOverALabelEntersItAndItsParentsAndLeavingExitsThem) {
    makeButton();
    pointerAt({960, 540});
    // Parents are entered before their children, and on leaving the order is reversed, so a
    // child's enter and exit lie within its parent's.
    EXPECT_EQ(events(), (std::vector<std::string>{"button:enter", "label:enter"}));
    EXPECT_TRUE(engine.isPointerOverUI());
    clearTrace();
    pointerAt({965, 545}); // still over it: nothing new
    EXPECT_TRUE(events().empty());
    pointerAt({10, 10});
    EXPECT_EQ(events(), (std::vector<std::string>{"label:exit", "button:exit"}));
    EXPECT_FALSE(engine.isPointerOverUI());
}

TEST_F(UiTest, ElementThatGoesAndComesBackUnderAStillPointerIsExitedAndEnteredAgain) {
    GameObject& b = makeButton();
    pointerAt({960, 540});
    clearTrace();
    b.setActive(false);
    frames(1);
    // The button is switched off while entered and hears no exit, yet it counts as left: switching
    // it on again sends a new enter although the pointer has not moved.
    EXPECT_EQ(events(), (std::vector<std::string>{}));
    EXPECT_FALSE(engine.isPointerOverUI());
    b.setActive(true);
    frames(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"button:enter", "label:enter"}));
    // Moved out from under the pointer without the pointer moving.
    clearTrace();
    // Shifts the button to x 1360..1560, clear of the pointer at 960. It is still active, so this
    // time both exits are delivered.
    b.getComponent<RectTransform>()->anchoredPosition = {500, 0};
    frames(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"label:exit", "button:exit"}));
}

TEST_F(UiTest, ClickOnAChildGoesToTheButtonAboveIt) {
    GameObject& b = makeButton();
    b.getComponent<Button>()->onClick.push_back(bindHit(b, 2));
    tapAt({960, 540});
    // The Button comes before the probe on the object, so its bound call comes first.
    EXPECT_EQ(events("button:"), (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:Hit 2", "button:click"}));
    // The label is what the pointer hits, but it hears only the enter; down, up and click go to
    // its parent, which holds the Button.
    EXPECT_EQ(events("label:"), (std::vector<std::string>{"label:enter"}));
}

TEST_F(UiTest, PressOnAButtonAndReleaseElsewhereIsNoClick) {
    GameObject& b = makeButton();
    b.getComponent<Button>()->onClick.push_back(bindHit(b, 1));
    engine.input().movePointer({960, 540});
    engine.input().pressPointer();
    frames(1);
    engine.input().movePointer({10, 10});
    // Move and release fall into the same frame, so the release must be judged by the new
    // position. The pressed button still gets its up, while a click would need the pointer to be
    // over it.
    engine.input().releasePointer();
    frames(1);
    EXPECT_TRUE(traced("button:up"));
    EXPECT_FALSE(traced("button:click"));
    EXPECT_EQ(b.getComponent<Probe>()->number, 0);
}

TEST_F(UiTest, ButtonThatIsNotInteractableCallsNothing) {
    GameObject& b = makeButton();
    b.getComponent<Button>()->onClick.push_back(bindHit(b, 1));
    // The test rules out the bound call only, through the probe's number staying 0, and says
    // nothing about which pointer events are still sent.
    b.getComponent<Button>()->interactable = false;
    tapAt({960, 540});
    EXPECT_EQ(b.getComponent<Probe>()->number, 0);
}

TEST_F(UiTest, LabelThatTakesNoPointerLetsItReachTheElementBelow) {
    GameObject& b = makeButton();
    // The pointer now passes through the label to the button behind it, so the label gets no
    // enter, even though it lies on top.
    b.findChild("Label")->getComponent<Text>()->raycastTarget = false;
    pointerAt({960, 540});
    EXPECT_EQ(events(), (std::vector<std::string>{"button:enter"}));
}

TEST_F(UiTest, WorldCollidersGetEnterExitAndDownWhetherOrNotUiCoversThem) {
    makeButton();
    auto& world = scene().createObject("Cell");
    world.addComponent<BoxCollider>().size = {4, 4}; // 400 x 400 px around the centre
    world.addComponent<Probe>().label = "cell";
    clearTrace();

    tapAt({960, 540}); // under the button
    // The cell gets its events although the button covers it and is clicked by the same tap. It
    // ends with up: no click is sent to a collider.
    EXPECT_EQ(events("cell:"), (std::vector<std::string>{"cell:enter", "cell:down", "cell:up"}));
    EXPECT_TRUE(traced("button:click"));
    clearTrace();
    // x 1110 lies past the button's edge at 1060 but inside the cell, which reaches to 1160. The
    // cell was entered before, so it hears nothing new.
    pointerAt({1110, 540}); // beside the button, still over the cell
    EXPECT_FALSE(engine.isPointerOverUI());
    EXPECT_TRUE(events("cell:").empty());
    pointerAt({1500, 540});
    EXPECT_EQ(events("cell:"), (std::vector<std::string>{"cell:exit"}));
}

TEST_F(UiTest, TopmostColliderInSceneOrderTakesThePointer) {
    auto& below = scene().createObject("Below");
    below.addComponent<BoxCollider>().size = {2, 2};
    below.addComponent<Probe>().label = "below";
    auto& above = scene().createObject("Above");
    above.addComponent<BoxCollider>().size = {2, 2};
    above.addComponent<Probe>().label = "above";
    clearTrace();
    tapAt({960, 540});
    // Both colliders cover the same square, and the one created later wins. The lower one hears
    // nothing at all, not even an enter.
    EXPECT_EQ(events(), (std::vector<std::string>{"above:enter", "above:down", "above:up"}));
}

TEST_F(UiTest, ColliderUnderAStillPointerIsFollowedThroughEveryChangeOfItsBounds) {
    // The pointer stays at world (1.5, 0); a 4 x 4 collider at the origin covers it. Each change
    // takes the collider from under the pointer (exit) and back (enter) without the pointer moving.
    auto picture = [](int pixels) {
        auto s = std::make_shared<Sprite>();
        s->pixelWidth = s->pixelHeight = pixels; // 100 pixels a unit
        return SpriteRef(s);
    };
    const SpriteRef large = picture(400), small = picture(100);
    struct Case {
        const char* what;
        bool bySprite;
        // Called with away set to take the collider from under the pointer, then without it to
        // restore the first state. For example, halving the parent's scale brings the right edge
        // from 2 to 1, and an offset of -2 brings it to 0, both short of 1.5.
        std::function<void(GameObject& parent, GameObject& cell, bool away)> change;
    };
    const std::vector<Case> cases = {
        {"the parent moves", false,
         [](GameObject& p, GameObject&, bool away) {
             p.transform().setLocalPosition({away ? 10.f : 0.f, 0, 0});
         }},
        {"the parent scales", false,
         [](GameObject& p, GameObject&, bool away) {
             p.transform().setLocalScale({away ? 0.5f : 1.f, 1, 1});
         }},
        {"the size", false,
         [](GameObject&, GameObject& c, bool away) {
             c.getComponent<BoxCollider>()->size = away ? Vec2{2, 2} : Vec2{4, 4};
         }},
        {"the offset", false,
         [](GameObject&, GameObject& c, bool away) {
             c.getComponent<BoxCollider>()->offset = {away ? -2.f : 0.f, 0};
         }},
        {"disabled", false, [](GameObject&, GameObject& c, bool away) { c.getComponent<BoxCollider>()->enabled = !away; }},
        {"deactivated", false, [](GameObject& p, GameObject&, bool away) { p.setActive(!away); }},
        {"the sprite's picture", true,
         [&](GameObject&, GameObject& c, bool away) { c.getComponent<SpriteRenderer>()->sprite = away ? small : large; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets fresh objects, so nothing one case changed or had worked out carries over
        // into the next.
        auto& parent = scene().createObject("Board");
        auto& cell = scene().createObject("Cell", &parent);
        if (k.bySprite)
            cell.addComponent<SpriteRenderer>().sprite = large;
        else
            cell.addComponent<BoxCollider>().size = {4, 4};
        // The collider is left without a size, so its bounds come from the sprite and must follow
        // when only the picture is exchanged.
        if (k.bySprite) cell.addComponent<BoxCollider>();
        cell.addComponent<Probe>().label = "cell";
        pointerAt({1110, 540});
        EXPECT_EQ(events("cell:"), (std::vector<std::string>{"cell:enter"}));
        clearTrace();
        k.change(parent, cell, true);
        frames(1);
        // An inactive object hears nothing, its exit included.
        EXPECT_EQ(events("cell:"), parent.activeSelf() ? std::vector<std::string>{"cell:exit"} : std::vector<std::string>{});
        clearTrace();
        k.change(parent, cell, false);
        frames(1);
        EXPECT_EQ(events("cell:"), (std::vector<std::string>{"cell:enter"}));
        scene().destroy(parent);
        // Moves the pointer off the board's place, so the next case starts with nothing entered
        // and its first pointerAt() yields a real enter.
        pointerAt({0, 0});
        clearTrace();
    }

    // A collider without a size takes its sprite's bounds from the moment it has a sprite.
    auto& cell = scene().createObject("Cell");
    cell.addComponent<BoxCollider>();
    cell.addComponent<Probe>().label = "cell";
    pointerAt({1110, 540});
    EXPECT_TRUE(events("cell:").empty());
    cell.addComponent<SpriteRenderer>().sprite = large;
    frames(1);
    EXPECT_EQ(events("cell:"), (std::vector<std::string>{"cell:enter"}));
}

TEST_F(UiTest, CloneOfALiveColliderTakesThePointerWhereTheCloneIs) {
    auto tile = std::make_shared<Sprite>();
    tile->pixelWidth = tile->pixelHeight = 200; // 2 x 2 units
    auto& original = scene().createObject("Cell");
    original.addComponent<SpriteRenderer>().sprite = tile;
    original.addComponent<BoxCollider>();
    original.addComponent<Probe>().label = "original";
    pointerAt({960, 540}); // the original's bounds are worked out and kept
    GameObject& copy = scene().instantiate(original);
    copy.transform().setPosition({5, 0, 0});
    // Gives the copy its own label, so its events can be told from the original's.
    copy.getComponent<Probe>()->label = "copy";
    clearTrace();
    // If the clone kept the bounds worked out for the original, x 860..1060, nothing would be
    // found at 1460 and the enter would be missing.
    pointerAt({1460, 540}); // world (5, 0): only the copy is there
    EXPECT_EQ(events(), (std::vector<std::string>{"original:exit", "copy:enter"}));
}

// =============================================================================================
// [SECTION] drop-down and slider
// =============================================================================================

TEST_F(UiTest, DropdownValueChangeFiresAlsoWhenCodeSetsADifferentValue) {
    auto& target = scene().createObject("Target");
    Probe& probe = target.addComponent<Probe>();
    GameObject& d = element("Languages", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50});
    auto& dd = d.addComponent<Dropdown>();
    dd.options = {"English", "Russian", "Other"};
    dd.onValueChanged.push_back(bindHit(target, -1)); // the new value is the argument
    frames(1);
    clearTrace();

    // The binding is called inside setValue(), so the trace can be checked without running a
    // frame.
    dd.setValue(1);
    EXPECT_EQ(trace(), (std::vector<std::string>{"probe:Hit 1"}));
    dd.setValue(1); // the same value: no change, no call
    EXPECT_EQ(trace().size(), 1u);
    dd.setValue(7); // kept within the options
    EXPECT_EQ(dd.value(), 2);
    EXPECT_EQ(trace().back(), "probe:Hit 2");
    dd.setValueWithoutNotify(0);
    EXPECT_EQ(trace().size(), 2u);
    // The probe adds up its arguments: 1 + 2 = 3. The repeated 1 and the silent 0 did not reach
    // it.
    EXPECT_EQ(probe.number, 3);
}

TEST_F(UiTest, PlayerOpensTheDropdownAndPicksAnOption) {
    GameObject& d = element("Languages", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50});
    d.addComponent<Image>();
    auto& dd = d.addComponent<Dropdown>();
    dd.options = {"English", "Russian"};
    auto& caption = element("Caption", &d, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    dd.captionText = caption.refTo(&caption.addComponent<Text>());
    frames(1);
    EXPECT_EQ(dd.captionText->text, "English");
    tapAt({960, 540});
    ASSERT_TRUE(dd.isExpanded());
    // The control spans y 515..565 and the entries below it are as high as the control: the first
    // takes 465..515, the second 415..465, and 440 is the middle of the second.
    tapAt({960, 540 - 50 * 2}); // the second entry of the open list, below the control
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(dd.value(), 1);
    EXPECT_EQ(dd.captionText->text, "Russian");
}

TEST_F(UiTest, ADropdownAtTheBottomOpensAboveAndStillReadsFromTheTop) {
    GameObject& d = element("Enemies", nullptr, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {200, 50});
    d.addComponent<Image>();
    auto& dd = d.addComponent<Dropdown>();
    // The control spans y 10..60. Four entries of 50 need 200 px and only 10 are left beneath, so
    // the list opens upwards and covers 60..260.
    dd.options = {"none", "first", "second", "third"};
    frames(1);
    tapAt({960, 35});
    ASSERT_TRUE(dd.isExpanded());
    float x, y0, y3, w, h;
    // optionRect() gives an entry's lower edge as y, so the first entry must have the larger
    // value. Only y is compared; x, w and h are overwritten by the second call.
    ASSERT_TRUE(dd.optionRect(0, x, y0, w, h));
    ASSERT_TRUE(dd.optionRect(3, x, y3, w, h));
    EXPECT_FLOAT_EQ(y3, 60) << "the last entry sits on the control";
    EXPECT_FLOAT_EQ(y0, 60 + 3 * 50) << "the first entry is the highest";
    // The extra 25 aims at the middle of a 50 px entry. Picking one closes the list, so the
    // control at y 35 has to be tapped again before the second pick.
    tapAt({960, 60 + 3 * 50 + 25});
    EXPECT_EQ(dd.value(), 0);
    tapAt({960, 35});
    tapAt({960, 60 + 25});
    EXPECT_EQ(dd.value(), 3);
}

TEST_F(UiTest, DropdownValueFromASceneFileCallsNoBindingWhileTheSceneLoads) {
    ASSERT_TRUE(engine.loadSceneFileNow(testDataDir() + "/runtime/dropdown.json"));
    auto* dd = scene().findFirst<Dropdown>();
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(dd->value(), 1);
    // The loaded value is 1, so a call during loading would have left 1 here instead of 0.
    EXPECT_EQ(scene().findFirst<Probe>()->number, 0);
    frames(1);
    EXPECT_EQ(dd->captionText->text, "Russian");
    EXPECT_EQ(errorCount(), 0u);
    dd->setValue(0); // live now: a change calls the binding
    // An argument of 0 leaves the probe's sum as it was, so this call can only be seen in the
    // trace.
    EXPECT_TRUE(traced("menu:Hit 0"));
}

TEST_F(UiTest, SliderKeepsItsRangeAndFollowsThePointerWhileHeld) {
    auto& target = scene().createObject("Target");
    target.addComponent<Probe>();
    GameObject& s = element("Volume", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    s.addComponent<Image>();
    auto& slider = s.addComponent<Slider>();
    slider.minValue = -80;
    slider.maxValue = 0;
    frames(1);

    // Values outside the range are pulled to the nearer end, from code as well as from the
    // pointer: 10 becomes 0 and -200 becomes -80.
    slider.setValue(10);
    EXPECT_EQ(slider.value(), 0);
    slider.setValue(-200);
    EXPECT_EQ(slider.value(), -80);

    // Press a quarter of the way along (the slider spans x 760..1160), then drag to the end.
    engine.input().movePointer({860, 540});
    engine.input().pressPointer();
    frames(1);
    // The pointer is 100 of 400 px along, a quarter of the range of 80, so the value is -80 + 20 =
    // -60. The press alone sets it, without any movement.
    EXPECT_NEAR(slider.value(), -60, 1e-3);
    // x 1300 lies beyond the slider's end at 1160. A held slider keeps following out there, and
    // its value stops at the maximum.
    engine.input().movePointer({1300, 540});
    frames(1);
    EXPECT_NEAR(slider.value(), 0, 1e-3);
    engine.input().releasePointer();
    frames(1);
    // This is the slider's left end, which would give -80 if it were still held.
    engine.input().movePointer({760, 540});
    frames(1);
    EXPECT_NEAR(slider.value(), 0, 1e-3) << "released: it no longer follows";
}

TEST_F(UiTest, SliderFromASceneFileCallsNoBindingWhileTheSceneLoads) {
    ASSERT_TRUE(engine.loadSceneFileNow(testDataDir() + "/runtime/dropdown.json"));
    auto* slider = scene().findFirst<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // Looks for the call in the trace, because one with the argument 0 would not change the
    // probe's number.
    EXPECT_FALSE(traced("menu:Hit 0"));
}

// =============================================================================================
// [SECTION] input
// =============================================================================================

TEST(InputTest, PressAndReleaseInOneFrameAreDownThisFrameAndUpTheNext) {
    Input in;
    in.pressPointer();
    in.releasePointer();
    // Both events were fed before this frame. The press is used up now and the release is held
    // back for the next frame, so even the shortest tap is seen as held for one frame.
    in.beginFrame();
    EXPECT_TRUE(in.pointerDown());
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.pointerUp());
    in.beginFrame();
    EXPECT_FALSE(in.pointerDown());
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(in.pointerUp());
    // The up state lasts a single frame, just as the down state does, and then clears without
    // further input.
    in.beginFrame();
    EXPECT_FALSE(in.pointerUp());
}

TEST(InputTest, HeldPointerIsNotDownAgainAndEscapeLastsOneFrame) {
    Input in;
    in.pressPointer();
    in.pressEscape();
    in.movePointer({3, 4});
    EXPECT_EQ(in.pointerPosition(), (Vec2{0, 0})) << "fed events take effect at the next frame";
    in.beginFrame();
    EXPECT_TRUE(in.escapeDown());
    EXPECT_EQ(in.pointerPosition(), (Vec2{3, 4}));
    // A second press without a release in between must not count as a new one: the pointer stays
    // held and down is not reported again.
    in.pressPointer();
    in.beginFrame();
    EXPECT_FALSE(in.pointerDown());
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.escapeDown());
}

TEST_F(UiTest, TapFedInOneGoStillClicksAButton) {
    GameObject& b = makeButton();
    b.getComponent<Button>()->onClick.push_back(bindHit(b, 5));
    engine.input().movePointer({960, 540});
    engine.input().pressPointer();
    engine.input().releasePointer();
    // The second frame is needed because the release takes effect one frame after the press, and
    // the click comes with the release.
    frames(2);
    EXPECT_EQ(b.getComponent<Probe>()->number, 5);
}

} // namespace
} // namespace gh::test
