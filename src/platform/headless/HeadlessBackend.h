#pragma once
// The headless backend: no window, no sound; a fixed frame time and screen size, and input
// that tests and the scenario runner feed.
//   implements: screenSize, frameTime, pollEvents (nothing to poll), systemLanguage (settable),
//   files (the standard library's reader unless another is set)

#include "platform/Backend.h"

#include <string>

namespace gh {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Vec2 screen = {1920, 1080}, float frameTime = 1.f / 60.f) : screen_(screen), frameTime_(frameTime) {}

    [[nodiscard]] Vec2 screenSize() const override { return screen_; }
    [[nodiscard]] const FileReader& files() const override { return *files_; }
    float frameTime() override { return frameTime_; }
    void pollEvents(Engine&, Input&) override {}
    [[nodiscard]] std::string systemLanguage() const override { return language_.empty() ? Backend::systemLanguage() : language_; }
    bool openUrl(const std::string&) override { return true; }
    [[nodiscard]] bool isHeadless() const override { return true; }
    int playClip(const AudioClip&, float, const std::string&, bool) override { return ++played_; }

    void setScreenSize(Vec2 s) { screen_ = s; }
    void setFrameTime(float t) { frameTime_ = t; }
    void setSystemLanguage(std::string l) { language_ = std::move(l); }
    /// Reads the shipped data with `files` (it must outlive the backend's engine).
    void setFiles(const FileReader& files) { files_ = &files; }
    [[nodiscard]] int clipsPlayed() const { return played_; }

private:
    Vec2 screen_;
    float frameTime_;
    std::string language_;
    const FileReader* files_ = &standardFileReader();
    int played_ = 0;
};

} // namespace gh
