#pragma once
// A run in a real window recorded as a player's would be, and played back headless by the game
// program: the start of the recording, and the check that the playback ends in the very state
// the window did.

#include "runtime/Backend.h"
#include "runtime/Prefs.h"
#include "support/GameProcess.h"
#include "support/Succeeded.h"
#include "testbench/Replay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gh::test {

/// What a recording of a window's run from `scene` starts from; empty `data` (and a failure)
/// when the game data's digest cannot be made.
inline Replay windowRecordingStart(const std::string& assets, const std::string& scene, const Prefs& prefs, Backend& backend) {
    Replay start;
    const Result<std::string> version = dataVersion(assets);
    EXPECT_TRUE(version) << version.error();
    if (version) start.data = *version;
    start.scene = scene;
    start.prefs = prefs.toJson();
    start.language = backend.systemLanguage();
    start.ads = "test";
    return start;
}

/// Writes the recording, plays it back headless and expects the playback's state dump to be
/// `recorded` (the window's), field for field; the files stay in a folder named after `name`
/// when they differ.
inline void expectHeadlessPlaybackEndsAs(const ReplayRecorder& recorder, const json& recorded, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("gridhold-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(succeeded(recorder.write((dir / "window.replay").string())));
    std::string out;
    ASSERT_EQ(runGame("--headless --quiet --replay \"" + (dir / "window.replay").string() + "\" --dump-on-exit \"" +
                          (dir / "replayed.json").string() + "\"",
                      out),
              0)
        << out;
    std::ifstream in(dir / "replayed.json");
    std::stringstream ss;
    ss << in.rdbuf();
    const json replayed = json::parse(ss.str(), nullptr, false);
    std::ofstream(dir / "recorded.json") << recorded.dump(2) << '\n';
    const bool same = recorded == replayed;
    EXPECT_TRUE(same) << "the dumps differ; compare " << (dir / "recorded.json") << " and " << (dir / "replayed.json");
    if (same) fs::remove_all(dir);
}

} // namespace gh::test
