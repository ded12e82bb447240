// A press on the editor's board acts when it is released as a tap: a drag that pans the view or
// a second finger that pinches it leaves no piece on the cell it began on, at every zoom, and
// neither does it open the rotate-or-remove panel from a placed tower place.

#include "EditorFixture.h"

#include "battlefield/CameraControllerScr.h"
#include "battlefield/CameraZoomScr.h"

#include <cmath>

namespace gh::test {
namespace {

enum class Gesture { Tap, Jitter, Pan, PanAndBack, Pinch };

class BoardTapTest : public EditorFixture {
protected:
    BoardTapTest() {
        // The whole view 2 units high (540 pixels a unit): zoomed in, a drag has room to pan.
        camera->orthographicSize = 1;
        zoom = &camera->gameObject().addComponent<CameraZoomScr>();
        zoom->MinViewWidth = zoom->MinViewHeight = 0.5f;
        camera->gameObject().addComponent<CameraControllerScr>();
        frames(1);
    }

    /// Pixels a press may travel and still be a tap: the zoom's share of the screen's height.
    float threshold() { return zoom->PanThreshold * engine.screenSize().y; }

    void press(CellLevelEditorScr& c) {
        at = screenOf(c.transform().position());
        engine.input().movePointer(at);
        engine.input().pressPointer();
        frames(1);
    }
    void moveBy(float dx, float dy) {
        at = {at.x + dx, at.y + dy};
        engine.input().movePointer(at);
        frames(1);
    }
    void release() {
        engine.input().releasePointer();
        frames(2);
    }
    /// Presses `c`, plays the gesture and lets go.
    void play(CellLevelEditorScr& c, Gesture g) {
        press(c);
        switch (g) {
        case Gesture::Tap:
            break;
        case Gesture::Jitter: // a finger that wobbles a little on the glass
            moveBy(threshold() * 0.4f, 0);
            moveBy(0, -threshold() * 0.6f);
            break;
        case Gesture::Pan:
            for (int i = 0; i < 3; ++i)
                moveBy(threshold(), threshold() * 0.5f);
            break;
        case Gesture::PanAndBack: // the view moved, though the press ends where it began
            moveBy(threshold() * 2, 0);
            moveBy(-threshold() * 2, 0);
            break;
        case Gesture::Pinch:
            engine.input().movePinch(at, at, 1.1f);
            frames(1);
            break;
        }
        release();
    }
    int buildingsOnTheBoard() const {
        int n = 0;
        for (const CellLevelEditorScr* c : cells)
            n += c->hasBuilding();
        return n;
    }

    CameraZoomScr* zoom = nullptr;
    Vec2 at{};
};

struct TapCase {
    const char* name;
    Gesture gesture;
    bool acts;
};
const TapCase kCases[] = {
    {"tap", Gesture::Tap, true},
    {"small jitter", Gesture::Jitter, true},
    {"pan past the threshold", Gesture::Pan, false},
    {"pan that comes back", Gesture::PanAndBack, false},
    {"pinch", Gesture::Pinch, false},
};

TEST_F(BoardTapTest, OnlyATapPlacesTheChosenPieceWhetherZoomedInOrNot) {
    for (float z : {1.f, 2.f})
        for (const TapCase& k : kCases) {
            SCOPED_TRACE(std::string(k.name) + (z > 1 ? ", zoomed in" : ", whole field"));
            inventory->RemoveAllBuildings();
            zoom->SetZoom(z);
            frames(1);
            inventory->PurchaseXRoad();
            CellLevelEditorScr& target = cell(3, 1);
            const Vec3 camBefore = camera->transform().position();
            play(target, k.gesture);
            EXPECT_EQ(target.hasBuilding(), k.acts);
            EXPECT_EQ(buildingsOnTheBoard(), k.acts ? 1 : 0) << "no piece anywhere else either";
            if (z > 1 && k.gesture == Gesture::Pan) {
                EXPECT_NE(camera->transform().position().x, camBefore.x) << "the drag panned";
            }
            EXPECT_EQ(bm->waitingCell(), nullptr);
        }
}

TEST_F(BoardTapTest, APanFromAPlacedTowerPlaceOpensNoPanelButATapDoes) {
    zoom->SetZoom(2);
    inventory->PurchaseTowerPlacement();
    tap(cell(3, 1));
    ASSERT_TRUE(cell(3, 1).hasBuilding());
    inventory->PurchaseNull();
    // The press lands on the tower place's own build cell, which hands it to the editor cell.
    for (Gesture g : {Gesture::Pan, Gesture::Pinch}) {
        play(cell(3, 1), g);
        EXPECT_EQ(openPanel(), nullptr);
        zoom->SetZoom(2);
        frames(1);
    }
    play(cell(3, 1), Gesture::Tap);
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_EQ(openPanel()->SelfCellLE.get(), &cell(3, 1));
}

TEST_F(BoardTapTest, ATapReleasedInTheFrameOfTheNextPressStillActs) {
    inventory->PurchaseXRoad();
    // Press and release fed together: the release and the next press reach the same frame.
    for (int col : {1, 4}) {
        engine.input().movePointer(screenOf(cell(col, 1).transform().position()));
        engine.input().pressPointer();
        engine.input().releasePointer();
        frames(1);
    }
    EXPECT_TRUE(cell(1, 1).hasBuilding());
    EXPECT_FALSE(cell(4, 1).hasBuilding()) << "the second press waits for its own release";
    frames(1);
    EXPECT_TRUE(cell(4, 1).hasBuilding());
}

TEST_F(BoardTapTest, ACallFromCodeActsAtOnce) {
    inventory->PurchaseXRoad();
    cell(2, 0).CustomOnMouseDown();
    EXPECT_TRUE(cell(2, 0).hasBuilding());
}

} // namespace
} // namespace gh::test
