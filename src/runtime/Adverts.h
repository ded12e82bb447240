#pragma once
// The interstitial advert service. The desktop build has no advert network: its service is
// never ready. A local test service (a full-screen "Test advert" card that closes on a click,
// ready once initialised) serves headless play and tests, and the desktop with --ads test.

#include <string>

namespace gh {

class AdvertService {
public:
    virtual ~AdvertService() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    [[nodiscard]] virtual bool isReady() const = 0;
    virtual void show(const std::string& placement) = 0;
    /// True while an advert covers the screen.
    [[nodiscard]] virtual bool isShowing() const { return false; }
    virtual void close() {}
};

/// No advert network: initialising does nothing and no advert is ever ready.
class NoAdvertService : public AdvertService {
public:
    void initialize(const std::string&, bool) override {}
    [[nodiscard]] bool isReady() const override { return false; }
    void show(const std::string&) override {}
};

class TestAdvertService : public AdvertService {
public:
    void initialize(const std::string& gameId, bool testMode) override {
        gameId_ = gameId;
        testMode_ = testMode;
        initialized_ = true;
    }
    [[nodiscard]] bool isReady() const override { return initialized_ && !neverReady_; }
    void show(const std::string& placement) override {
        lastPlacement_ = placement;
        ++shown_;
        showing_ = !closeAtOnce_;
    }
    [[nodiscard]] bool isShowing() const override { return showing_; }
    void close() override { showing_ = false; }

    /// Headless play closes the card at once; tests may make a service that is never ready.
    void setCloseAtOnce(bool v) { closeAtOnce_ = v; }
    void setNeverReady(bool v) { neverReady_ = v; }
    [[nodiscard]] int shownCount() const { return shown_; }
    [[nodiscard]] const std::string& lastPlacement() const { return lastPlacement_; }
    [[nodiscard]] const std::string& gameId() const { return gameId_; }
    [[nodiscard]] bool testMode() const { return testMode_; }
    [[nodiscard]] bool initialized() const { return initialized_; }

private:
    std::string gameId_;
    std::string lastPlacement_;
    bool testMode_ = false;
    bool initialized_ = false;
    bool neverReady_ = false;
    bool showing_ = false;
    bool closeAtOnce_ = false;
    int shown_ = 0;
};

} // namespace gh
