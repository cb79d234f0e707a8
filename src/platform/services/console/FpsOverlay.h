#pragma once

namespace Engine {

// The numbering the game's toggle expects: 0 is off, 2 is on screen.
enum class FpsOverlayMode : int { Disabled = 0, Shown = 2 };

// A frame-rate readout averaged over about half a second, so it can be read.
class FpsOverlay {
public:
    static constexpr double kWindowSeconds = 0.5;

    FpsOverlayMode mode() const { return mode_; }
    void SetMode(FpsOverlayMode mode);
    bool visible() const { return mode_ == FpsOverlayMode::Shown; }

    // One frame that took realDelta seconds of wall time.
    void Tick(double realDelta);
    // The average of the last completed window; 0 until one has completed.
    double fps() const { return fps_; }
    double lastFrameMs() const { return lastFrameMs_; }

    static FpsOverlay& Current();

private:
    FpsOverlayMode mode_ = FpsOverlayMode::Disabled;
    double fps_ = 0;
    double lastFrameMs_ = 0;
    double windowTime_ = 0;
    int windowFrames_ = 0;
};

}  // namespace Engine
