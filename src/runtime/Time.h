#pragma once
// Game time. `deltaTime()` is the scaled frame time (the fixed step inside fixedUpdate());
// with a time scale of 0 it is 0, no fixed steps run and waits in seconds stand still.

namespace gh {

class Time {
public:
    static constexpr float kFixedStep = 0.02f; // seconds per fixed step
    static constexpr int kMaxFixedStepsPerFrame = 8;

    [[nodiscard]] float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    [[nodiscard]] float fixedDeltaTime() const { return kFixedStep; }
    [[nodiscard]] float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    /// Scaled seconds since the scene started.
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
    [[nodiscard]] long long frameCount() const { return frame_; }

    // Engine side.
    void beginFrame(float unscaledFrameTime) {
        unscaledDeltaTime_ = unscaledFrameTime;
        deltaTime_ = unscaledFrameTime * timeScale_;
        time_ += deltaTime_;
        unscaledTime_ += unscaledFrameTime;
        accumulator_ += deltaTime_;
        ++frame_;
    }
    /// True while another fixed step is due this frame.
    bool takeFixedStep(int taken) {
        if (taken >= kMaxFixedStepsPerFrame) {
            if (accumulator_ >= kFixedStep) accumulator_ = 0; // drop what a slow frame cannot catch up
            return false;
        }
        if (accumulator_ + 1e-7 < kFixedStep) return false;
        accumulator_ -= kFixedStep;
        return true;
    }
    void setInFixedStep(bool f) { inFixedStep_ = f; }
    void resetForScene() {
        time_ = 0;
        accumulator_ = 0;
    }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    long long frame_ = 0;
    bool inFixedStep_ = false;
};

} // namespace gh
