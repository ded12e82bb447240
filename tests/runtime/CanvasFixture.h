#pragma once
// A headless scene with a main camera and a screen canvas (1920 x 1080) to lay UI out on, the
// probe types registered and the trace cleared: what the UI and focus tests start from.

#include "Probe.h"
#include "support/HeadlessFixture.h"

#include "runtime/Camera.h"
#include "runtime/Canvas.h"
#include "runtime/RectTransform.h"

namespace gh::test {

class CanvasFixture : public HeadlessFixture {
protected:
    CanvasFixture() : HeadlessFixture(testDataDir()) {}
    void SetUp() override {
        registerProbeTypes();
        clearTrace();
        auto& cam = scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        canvas = &scene().createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>();
    }

    GameObject* canvas = nullptr;
};

} // namespace gh::test
