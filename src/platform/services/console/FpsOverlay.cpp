#include "platform/services/console/FpsOverlay.h"

#include <cmath>

namespace Engine {

FpsOverlay& FpsOverlay::Current() {
    static FpsOverlay overlay;
    return overlay;
}

void FpsOverlay::SetMode(FpsOverlayMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    // A fresh window, so the first reading after showing is not a stale one.
    fps_ = 0;
    windowTime_ = 0;
    windowFrames_ = 0;
}

void FpsOverlay::Tick(double realDelta) {
    if (mode_ == FpsOverlayMode::Disabled || !std::isfinite(realDelta) || realDelta < 0) return;
    lastFrameMs_ = realDelta * 1000.0;
    windowTime_ += realDelta;
    ++windowFrames_;
    if (windowTime_ >= kWindowSeconds - 1e-9) {  // 30 frames of 1/60 s sum to a hair under 0.5
        fps_ = windowFrames_ / windowTime_;
        windowTime_ = 0;
        windowFrames_ = 0;
    }
}

}  // namespace Engine
