#pragma once
// The headless backend: no window, no sound; a fixed frame time and screen size, and input
// that tests and the scenario runner feed.
//   implements: screenSize (the screen as set, or the view that a window of the size set
//   would show each scene), setViewAspect, frameTime, pollEvents (nothing to poll),
//   systemLanguage (settable), files (the standard library's reader unless another is set),
//   textMetrics (none unless set)

#include "runtime/Backend.h"
#include "runtime/Display.h"

#include <string>

namespace gh {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Vec2 screen = {1920, 1080}, float frameTime = 1.f / 60.f) : screen_(screen), frameTime_(frameTime) {}

    [[nodiscard]] Vec2 screenSize() const override { return screen_; }
    void setViewAspect(float minAspect, float maxAspect) override {
        minAspect_ = minAspect;
        maxAspect_ = maxAspect;
        fitView();
    }
    [[nodiscard]] TextMetrics* textMetrics() override { return metrics_; }
    [[nodiscard]] const FileReader& files() const override { return *files_; }
    float frameTime() override { return frameTime_; }
    void pollEvents(Engine&, Input&) override {}
    [[nodiscard]] std::string systemLanguage() const override { return language_.empty() ? Backend::systemLanguage() : language_; }
    bool openUrl(const std::string&) override { return true; }
    [[nodiscard]] bool isHeadless() const override { return true; }
    int playClip(const AudioClip&, float, const std::string&, bool) override { return ++played_; }

    /// The screen itself, whatever the scene asks for.
    void setScreenSize(Vec2 s) {
        screen_ = s;
        window_ = {};
    }
    /// A window of this size: each scene gets the view a window of the game would show it.
    void setWindowSize(Vec2 w) {
        window_ = w;
        fitView();
    }
    void setTextMetrics(TextMetrics* metrics) { metrics_ = metrics; }
    void setFrameTime(float t) { frameTime_ = t; }
    void setSystemLanguage(std::string l) { language_ = std::move(l); }
    /// Reads the shipped data with `files` (it must outlive the backend's engine).
    void setFiles(const FileReader& files) { files_ = &files; }
    [[nodiscard]] int clipsPlayed() const { return played_; }

private:
    void fitView() {
        if (window_.x <= 0 || window_.y <= 0) return;
        ViewRect v = viewInWindow(static_cast<int>(window_.x), static_cast<int>(window_.y), minAspect_, maxAspect_);
        screen_ = {static_cast<float>(v.w), static_cast<float>(v.h)};
    }

    Vec2 screen_;
    Vec2 window_{};
    float minAspect_ = 16.f / 9.f, maxAspect_ = 16.f / 9.f;
    TextMetrics* metrics_ = nullptr;
    float frameTime_;
    std::string language_;
    const FileReader* files_ = &standardFileReader();
    int played_ = 0;
};

} // namespace gh
