// A replay file from the fuzzer, read as `--replay` reads it: refused with a reason, or read,
// written again and read back the same, and played headless as a playback plays it.
//
// Its "data" must name this fuzz build's stand-in for the game data's digest (kData, which the
// seeds carry), so that inputs get past that check; the battle it plays is the shipped data's.
// Playing loads a whole scene, fifty times the cost of reading, so the first input of a run (a
// crash file replayed alone gets it) and every kPlayEvery-th after that are played, for at
// most kMaxDrawn drawn frames.

#include "FuzzSupport.h"

#include "runtime/Adverts.h"
#include "testbench/Replay.h"

#include <cstdlib>

using namespace gh;

namespace {

constexpr const char* kData = "fuzz-data-0000000000000000000000000000000000000000000000000000000";
constexpr int kPlayEvery = 32;
constexpr int kMaxDrawn = 30;

void play(fuzz::Game& game, const Replay& replay) {
    MemoryPrefs prefs;
    replay.restoreStart(prefs);
    HeadlessBackend inner(Vec2{float(replay.screenW), float(replay.screenH)});
    ReplayBackend backend(inner, replay);
    Engine engine(backend, prefs, game.log, game.sandbox.dir());
    if (replay.ads == "none") {
        engine.setAdverts(std::make_unique<NoAdvertService>());
    } else {
        auto ads = std::make_unique<TestAdvertService>();
        ads->setCloseAtOnce(true);
        ads->setNeverReady(replay.ads == "never");
        engine.setAdverts(std::move(ads));
    }
    if (!replay.scene.empty() && !engine.loadSceneNow(replay.scene)) return;
    for (int drawn = 0; drawn < kMaxDrawn && !backend.finished() && !engine.quitRequested(); ++drawn)
        backend.playFrame(engine);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Game& game = fuzz::game();
    static const std::vector<std::string> buildList = game.engine().buildList();
    static int inputs = 0;
    const std::string file = game.sandbox.write("fuzz.replay", data, size);
    const Result<Replay> replay = Replay::load(file, buildList, kData);
    if (!replay) {
        if (replay.error().empty()) std::abort(); // a refusal always says why
        return 0;
    }
    // What was read is written again and reads back to the same replay.
    const json written = replay->toJson();
    const Result<Replay> again = Replay::fromJson(written, buildList, kData);
    if (!again || again->toJson() != written) std::abort();
    if (inputs++ % kPlayEvery == 0) play(game, *replay);
    return 0;
}
