#pragma once
// A headless engine for tests: fixed frame time, in-memory preferences, a log that is read
// back, a test advert service. Build a scene in code (`scene()`) or load a scene file.

#include "backends/headless/HeadlessBackend.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gh::test {

/// The shipped assets folder and the tests' own data folder.
inline std::string assetsDir() { return GRIDHOLD_SOURCE_DATA; }
inline std::string testDataDir() { return GRIDHOLD_TEST_DATA; }

class HeadlessFixture : public ::testing::Test {
protected:
    explicit HeadlessFixture(std::string dataDir = assetsDir()) : engine(backend, prefs, log, std::move(dataDir)) {
        log.setEcho(false);
        auto service = std::make_unique<TestAdvertService>();
        service->setCloseAtOnce(true);
        ads = service.get();
        engine.setAdverts(std::move(service));
        engine.newEmptyScene();
    }

    Scene& scene() { return engine.scene(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.step();
    }
    /// Runs frames until `seconds` of frame time have passed.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    bool logged(const std::string& line) const { return log.contains(line); }
    size_t errorCount() const { return log.countErrors(); }

    HeadlessBackend backend;
    MemoryPrefs prefs;
    Log log;
    Engine engine;
    TestAdvertService* ads = nullptr;
};

} // namespace gh::test
