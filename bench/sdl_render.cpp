// Frame time of the SDL desktop backend: 2,000 world sprites (SVG and PNG, turned and tinted,
// some off screen) and 200 labels on a screen-space canvas in a 1920x1080 window, through the
// software renderer and the accelerated one where the display has it. One iteration is one
// whole engine frame: layout, pointer, updates, drawing and presenting (vsync off).
//
// Arguments: renderer (0 software, 1 accelerated), labels changing their text every frame
// (0 or 1). Needs a display (run under xvfb-run on a machine without one).

#include "backends/sdl/SdlBackend.h"
#include "runtime/Camera.h"
#include "runtime/Canvas.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/RectTransform.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Text.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gh;

constexpr int kSprites = 2000;
constexpr int kLabels = 200;

struct Desktop {
    Log log;
    MemoryPrefs prefs;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Engine> engine;
    std::vector<Text*> labels;
    std::string error;

    explicit Desktop(bool accelerated) {
        log.setEcho(false);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, accelerated ? "" : "software");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SdlOptions options;
        options.width = 1920;
        options.height = 1080;
        options.dataDir = GRIDHOLD_SOURCE_DATA; // the shipped fonts
        Result<std::unique_ptr<Backend>> window = createSdlBackend(options, log);
        if (!window) {
            error = window.error();
            return;
        }
        backend = std::move(*window);
        static_cast<SdlBackend*>(backend.get())->setFixedFrameTime(1.f / 60.f);
        engine = std::make_unique<Engine>(*backend, prefs, log, GRIDHOLD_TEST_DATA);
        build();
    }

    void build() {
        Scene& s = engine->newEmptyScene("Bench");
        GameObject& cam = s.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        SpriteRef square = engine->resources().loadSprite("Sdl/Square");
        SpriteRef quadrants = engine->resources().loadSprite("Sdl/Quadrants");
        // 50 x 40 sprites over a field a little wider than the view.
        for (int i = 0; i < kSprites; ++i) {
            GameObject& o = s.createObject("Sprite");
            int col = i % 50, row = i / 50;
            o.transform().setLocalPosition({-10.f + 0.42f * static_cast<float>(col), -5.5f + 0.28f * static_cast<float>(row), 0});
            if (i % 4 == 0) o.transform().setLocalRotation(static_cast<float>((i * 37) % 360)); // towers turn, tiles do not
            o.transform().setLocalScale({0.4f, 0.4f, 1});
            auto& r = o.addComponent<SpriteRenderer>();
            r.sprite = i % 3 == 0 ? quadrants : square;
            r.color = {1, 0.3f + 0.7f * static_cast<float>(i % 7) / 7.f, 0.5f, i % 5 == 0 ? 0.6f : 1.f};
            r.sortingOrder = i % 4;
        }
        GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>();
        for (int i = 0; i < kLabels; ++i) {
            GameObject& o = s.createObject("Label", &canvas);
            auto& rt = o.addComponent<RectTransform>();
            rt.anchorMin = rt.anchorMax = {0, 1};
            rt.sizeDelta = {180, 40};
            rt.anchoredPosition = {100.f + 190.f * static_cast<float>(i % 10), -30.f - 52.f * static_cast<float>(i / 10)};
            auto& t = o.addComponent<Text>();
            t.text = "Label " + std::to_string(i);
            t.fontSize = 28;
            labels.push_back(&t);
        }
        engine->step();
    }
};

void BM_SdlFrame(benchmark::State& state) {
    bool accelerated = state.range(0) != 0, changing = state.range(1) != 0;
    Desktop d(accelerated);
    if (!d.backend) {
        state.SkipWithError(("no display: " + d.error).c_str());
        return;
    }
    auto* sdl = static_cast<SdlBackend*>(d.backend.get());
    if (accelerated && sdl->rendererName() == "software") {
        state.SkipWithError("no accelerated renderer on this display");
        return;
    }
    state.SetLabel(sdl->rendererName() + (changing ? ", labels change" : ", labels steady"));
    long long frame = 0;
    for (auto _ : state) {
        if (changing)
            for (size_t i = 0; i < d.labels.size(); ++i)
                d.labels[i]->text = "Score " + std::to_string(frame * 1000 + static_cast<long long>(i));
        d.engine->step();
        ++frame;
    }
    state.counters["texts built"] = static_cast<double>(sdl->textRasterisations());
}
BENCHMARK(BM_SdlFrame)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"accelerated", "changing"})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
