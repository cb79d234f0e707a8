/*
 * Sets the clocks to their starting values for a new world and advances the frame clocks from the
 * measured time.
 */
#include "platform/core/Time.h"
#include "platform/core/Clock.h"

#include <algorithm>

namespace Engine {

void Time::Reset() {
    Clock::OnRealtimeReset();  // a set clock keeps its moment across a new world
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    maximumDeltaTime_ = 1.f / 3.f;
    time_ = fixedTime_ = unscaledTime_ = realtime_ = 0;
    frameCount_ = 0;
    inFixed_ = false;
}

void Time::BeginFrame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    realtime_ += realDelta;
    // With the default cap and a scale of 0.5, a 0.5 s frame adds 0.5 to realtime_, about 0.333 to
    // unscaledTime_ and 0.167 to time_.
    unscaledDeltaTime_ = static_cast<float>(std::min<double>(realDelta, maximumDeltaTime_));
    unscaledTime_ += unscaledDeltaTime_;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace Engine
