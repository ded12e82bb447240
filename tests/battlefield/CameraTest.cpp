// Camera panning and zoom: grab-and-drag within the limits, the pause, z untouched; zoom with
// the wheel and a pinch around the pointer, between the whole field and the closest view,
// with the limits of each zoom keeping the view on the field.

#include "runtime/Camera.h"
#include "battle/GameManagerScr.h"
#include "battlefield/CameraControllerScr.h"
#include "battlefield/CameraZoomScr.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "support/HeadlessFixture.h"

namespace gh::test {
namespace {

constexpr float kEps = 1e-3f;

class CameraTest : public HeadlessFixture {
protected:
    CameraTest() {
        gm = &scene().createObject("Canvas").addComponent<GameManagerScr>();
        auto& o = scene().createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({0, 0, -10});
        cam = &o.addComponent<Camera>();
        cam->orthographicSize = 5.4f; // 1920 x 1080: 100 pixels per unit, the view 19.2 x 10.8
    }

    CameraControllerScr& controller(float minX = -100, float maxX = 100, float minY = -100, float maxY = 100) {
        auto& c = cam->gameObject().addComponent<CameraControllerScr>();
        c.MinX = minX;
        c.MaxX = maxX;
        c.MinY = minY;
        c.MaxY = maxY;
        frames(1);
        return c;
    }

    /// The battlefield of the shipped levels: 22 x 13 cells of 0.8 from (-10, 5.8).
    CameraZoomScr& zoomed() {
        auto& z = cam->gameObject().addComponent<CameraZoomScr>();
        z.FieldMinX = -10;
        z.FieldMaxX = 7.6f;
        z.FieldMinY = -4.6f;
        z.FieldMaxY = 5.8f;
        ctl = &cam->gameObject().addComponent<CameraControllerScr>();
        frames(1);
        return z;
    }

    Vec3 camAt() const { return cam->transform().position(); }
    Vec3 underPointer() {
        Vec2 p = engine.input().pointerPosition();
        return cam->screenToWorld({p.x, p.y, 0});
    }
    void press(Vec2 at) {
        engine.input().movePointer(at);
        engine.input().pressPointer();
        frames(1);
    }
    void moveTo(Vec2 at) {
        engine.input().movePointer(at);
        frames(1);
    }
    void release() {
        engine.input().releasePointer();
        frames(1);
    }
    void wheel(float notches, Vec2 at) {
        engine.input().movePointer(at);
        engine.input().turnWheel(notches);
        frames(1);
    }

    GameManagerScr* gm = nullptr;
    Camera* cam = nullptr;
    CameraControllerScr* ctl = nullptr;
};

// =============================================================================================
// [SECTION] drag
// =============================================================================================

TEST_F(CameraTest, DraggingLeftMovesTheCameraRightAndKeepsTheGrabbedPointUnderThePointer) {
    controller();
    press({960, 540});
    const Vec3 grabbed = underPointer();
    for (float x : {900.f, 800.f, 760.f}) {
        moveTo({x, 500});
        EXPECT_NEAR(underPointer().x, grabbed.x, kEps);
        EXPECT_NEAR(underPointer().y, grabbed.y, kEps);
    }
    EXPECT_NEAR(camAt().x, 2.0f, kEps);
    EXPECT_NEAR(camAt().y, 0.4f, kEps);
    EXPECT_EQ(camAt().z, -10);
    release();
    moveTo({100, 100}); // a pointer moving with no button held leaves the camera
    EXPECT_NEAR(camAt().x, 2.0f, kEps);
}

TEST_F(CameraTest, LimitHoldsTheCameraAndMovingBackMovesItAgainOnceInside) {
    controller(-100, 1, -100, 100);
    press({960, 540});
    moveTo({760, 540}); // would be x = 2
    EXPECT_NEAR(camAt().x, 1, kEps);
    moveTo({600, 540});
    EXPECT_NEAR(camAt().x, 1, kEps);
    // The camera is the grab point minus the pointer's offset, limited: back inside at once.
    moveTo({900, 540});
    EXPECT_NEAR(camAt().x, 0.6f, kEps);
    EXPECT_EQ(camAt().z, -10);
}

TEST_F(CameraTest, PausedBattleIgnoresPressAndDragAndAPressHeldThroughDragsFromTheLastFreePress) {
    controller();
    press({960, 540}); // grabs world x 0
    release();
    gm->gameIsPaused = true;
    press({500, 540});
    moveTo({400, 540});
    EXPECT_NEAR(camAt().x, 0, kEps);
    gm->gameIsPaused = false;
    moveTo({300, 540});
    // Dragged from the grab of the press before the pause: world 0 comes under the pointer.
    EXPECT_NEAR(camAt().x, 6.6f, kEps);
    EXPECT_EQ(camAt().z, -10);
}

TEST_F(CameraTest, ControllerWithoutACameraSaysSo) {
    auto& o = scene().createObject("Rig");
    o.addComponent<CameraControllerScr>();
    frames(1);
    EXPECT_TRUE(logged("CAMERA: [Test / Rig] no Camera on this object; it cannot be dragged"));
}

// =============================================================================================
// [SECTION] zoom
// =============================================================================================

TEST_F(CameraTest, WholeFieldZoomHoldsTheCameraStill) {
    zoomed();
    EXPECT_NEAR(ctl->MinX, 0, kEps);
    EXPECT_NEAR(ctl->MaxX, 0, kEps);
    EXPECT_NEAR(ctl->MinY, 0, kEps);
    EXPECT_NEAR(ctl->MaxY, 0, kEps);
    press({960, 540});
    moveTo({400, 200});
    EXPECT_EQ(camAt(), (Vec3{0, 0, -10}));
    release();
    wheel(-3, {200, 200}); // cannot zoom out beyond the whole field
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.4f);
    EXPECT_EQ(camAt(), (Vec3{0, 0, -10}));
}

TEST_F(CameraTest, WheelZoomsAroundThePointInUnderThePointer) {
    CameraZoomScr& z = zoomed();
    const Vec2 at{700, 600};
    const Vec3 before = cam->screenToWorld({at.x, at.y, 0});
    wheel(2, at);
    EXPECT_NEAR(z.Zoom(), 1.15f * 1.15f, 1e-4);
    EXPECT_NEAR(underPointer().x, before.x, kEps);
    EXPECT_NEAR(underPointer().y, before.y, kEps);
    EXPECT_EQ(camAt().z, -10);
}

TEST_F(CameraTest, PinchZoomsAroundItsCentreAndFollowsTheCentreAsItMoves) {
    CameraZoomScr& z = zoomed();
    const Vec3 grabbed = cam->screenToWorld({800, 500, 0});
    engine.input().movePinch({800, 500}, {820, 480}, 1.5f);
    frames(1);
    EXPECT_NEAR(z.Zoom(), 1.5f, 1e-4);
    Vec3 now = cam->screenToWorld({820, 480, 0});
    EXPECT_NEAR(now.x, grabbed.x, kEps);
    EXPECT_NEAR(now.y, grabbed.y, kEps);
}

TEST_F(CameraTest, ClosestZoomShowsAboutEightByFiveCells) {
    zoomed();
    wheel(40, {960, 540});
    EXPECT_NEAR(cam->orthographicSize, 2.0f, kEps); // 4 units up (5 cells), 7.1 across
    engine.input().movePinch({960, 540}, {960, 540}, 3);
    frames(1);
    EXPECT_NEAR(cam->orthographicSize, 2.0f, kEps);
}

TEST_F(CameraTest, LimitsOfEachZoomKeepTheViewOnTheField) {
    CameraZoomScr& z = zoomed();
    // The part of the field inside the whole view: x -9.6 .. 7.6, y -4.6 .. 5.4.
    struct Case {
        float zoom, minX, maxX, minY, maxY;
    };
    const float a = 16.f / 9.f;
    for (Case c : {
             Case{1.05f, -0.45714f, -0.45714f, 0.25714f, 0.25714f}, // wider and taller than the field: gliding to its centre
             Case{1.2f, -1.6f, -0.4f, -0.1f, 0.9f},
             Case{2.0f, -9.6f + 2.7f * a, 7.6f - 2.7f * a, -4.6f + 2.7f, 5.4f - 2.7f},
             Case{2.7f, -9.6f + 2.0f * a, 7.6f - 2.0f * a, -4.6f + 2.0f, 5.4f - 2.0f},
         }) {
        SCOPED_TRACE(c.zoom);
        z.SetZoom(c.zoom);
        frames(1);
        EXPECT_NEAR(z.Zoom(), c.zoom, 1e-4);
        EXPECT_NEAR(ctl->MinX, c.minX, kEps);
        EXPECT_NEAR(ctl->MaxX, c.maxX, kEps);
        EXPECT_NEAR(ctl->MinY, c.minY, kEps);
        EXPECT_NEAR(ctl->MaxY, c.maxY, kEps);
        // Dragged into each corner, the view stays within the field.
        for (Vec2 to : {Vec2{0, 0}, Vec2{1920, 1080}, Vec2{0, 1080}, Vec2{1920, 0}}) {
            press({960, 540});
            for (int i = 1; i <= 4; ++i)
                moveTo({960 + (to.x - 960) * i * 3, 540 + (to.y - 540) * i * 3});
            release();
            Vec3 lo = cam->screenToWorld({0, 0, 0}), hi = cam->screenToWorld({1920, 1080, 0});
            if (c.zoom > 1.1f) {
                EXPECT_GE(lo.x, -9.6f - kEps);
                EXPECT_LE(hi.x, 7.6f + kEps);
                EXPECT_GE(lo.y, -4.6f - kEps);
                EXPECT_LE(hi.y, 5.4f + kEps);
            }
            EXPECT_EQ(camAt().z, -10);
        }
    }
}

TEST_F(CameraTest, ViewMayReachUnderTheRightColumnSoThatTheLastCellsCanShowBesideIt) {
    CameraZoomScr& z = zoomed();
    z.FieldMaxX = 8.0f; // the field ends where a 160-pixel column begins at the whole zoom
    z.FieldMinY = -5.0f;
    z.FieldMaxY = 5.4f;
    z.CoveredRight = 160.f / 1920;
    z.UpdateLimits();
    EXPECT_NEAR(ctl->MinX, 0, kEps); // the whole field: still held
    EXPECT_NEAR(ctl->MaxX, 0, kEps);
    z.SetZoom(2);
    frames(1);
    press({960, 540});
    moveTo({-3000, 540});
    release();
    // The part of the view left of the column ends at the field's right edge.
    EXPECT_NEAR(cam->screenToWorld({1920 - 160, 540, 0}).x, 8.0f, kEps);
}

TEST_F(CameraTest, ZoomStandsStillWhileThePauseHolds) {
    CameraZoomScr& z = zoomed();
    gm->gameIsPaused = true;
    wheel(3, {960, 540});
    engine.input().movePinch({960, 540}, {960, 540}, 2);
    frames(1);
    EXPECT_FLOAT_EQ(z.Zoom(), 1);
}

TEST_F(CameraTest, TallerScreenZoomsBetweenTheSameWholeViewAndEightCellsAcross) {
    backend.setScreenSize({1440, 1080}); // 4:3
    CameraZoomScr& z = zoomed();
    wheel(40, {720, 540});
    // 6.4 units across on a 4:3 screen: a size of 2.4.
    EXPECT_NEAR(cam->orthographicSize, 2.4f, kEps);
    z.SetZoom(1);
    frames(1);
    EXPECT_NEAR(ctl->MinX, 0, kEps);
    EXPECT_NEAR(ctl->MaxX, 0, kEps);
}

} // namespace
} // namespace gh::test
