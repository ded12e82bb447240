// A shipped battle on a phone opens close enough for a fingertip, and at every zoom the view
// can show the field's right edge clear of the counter column that covers the view's right.

#include "battlefield/CameraControllerScr.h"
#include "battlefield/CameraZoomScr.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Transform.h"
#include "support/HeadlessFixture.h"

namespace gh {
namespace {

constexpr float kFieldLeft = -9.6f, kFieldRight = 8.0f; // world units of the 22 columns
constexpr float kColumnWidth = 160;                     // of the 1920 x 1080 layout

class PhoneZoomTest : public test::HeadlessFixture {
protected:
    void load() {
        ASSERT_TRUE(engine.loadSceneNow("level2"));
        frames(2);
        zoom = scene().findFirst<CameraZoomScr>();
        controller = scene().findFirst<CameraControllerScr>();
        camera = engine.mainCamera();
        ASSERT_TRUE(zoom && controller && camera);
    }
    float screenX(float worldX) { return camera->worldToScreen({worldX, 0, 0}).x; }
    void moveCameraTo(float x) {
        Vec3 p = camera->transform().position();
        camera->transform().setPosition({x, p.y, p.z});
    }

    CameraZoomScr* zoom = nullptr;
    CameraControllerScr* controller = nullptr;
    Camera* camera = nullptr;
};

TEST_F(PhoneZoomTest, ADesktopOpensOnTheWholeFieldAndAPhoneCloseEnoughForAFingertip) {
    load();
    EXPECT_NEAR(zoom->Zoom(), 1, 1e-4f);
    backend.setPhone(true);
    load();
    EXPECT_NEAR(zoom->Zoom(), zoom->PhoneZoom, 1e-4f);
    EXPECT_GE(zoom->PhoneZoom, 1.4f) << "a cell of 80 layout units is 5 mm on a 6-inch phone; 7 mm are wanted";
    // A cell is drawn 1.4 times as large as on the whole field.
    EXPECT_NEAR(screenX(0.8f) - screenX(0), 80 * zoom->PhoneZoom, 0.5f);
}

TEST_F(PhoneZoomTest, AtEveryZoomTheFieldsEdgesComeOutFromUnderTheCounterColumn) {
    load();
    const float columnLeft = engine.screenSize().x * (1 - kColumnWidth / 1920);
    for (float z : {1.f, 1.4f, 2.f, 3.f}) {
        SCOPED_TRACE(z);
        zoom->SetZoom(z);
        moveCameraTo(controller->MaxX);
        EXPECT_NEAR(screenX(kFieldRight), columnLeft, 0.5f) << "the right edge, pushed as far as it goes";
        moveCameraTo(controller->MinX);
        EXPECT_NEAR(screenX(kFieldLeft), 0, 0.5f) << "the left edge, pushed as far as it goes";
    }
}

} // namespace
} // namespace gh
