#pragma once
#include "platform/core/Event.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

// The platform's haptic presets, in the platform's order and numbering.
enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};
constexpr int kHapticTypeCount = 9;

const char* HapticTypeName(HapticType type);  // "LightImpact"
std::optional<HapticType> HapticTypeFromIndex(int index);

// What a phone would play for a preset: one or more pulses.
struct HapticPulse { int milliseconds; float intensity; int gapAfterMs; };
const std::vector<HapticPulse>& HapticPattern(HapticType type);

// The vibration service. Play raises onPlay whatever the device does, so the automation
// trace sees every haptic; the device part is the implementation's.
class Haptics {
public:
    virtual ~Haptics() = default;

    void Play(HapticType type);
    // For callers holding the preset's number; an unknown number is logged and ignored.
    bool Play(int preset);

    Event<HapticType> onPlay;

    static Haptics& Current();
    // Installs an implementation (null puts a fresh desktop one back); returns the previous.
    static std::unique_ptr<Haptics> SetCurrent(std::unique_ptr<Haptics> haptics);

protected:
    virtual void Perform(HapticType type) = 0;
};

// Desktops have no vibration motor: each call is recorded and logged instead.
class DesktopHaptics : public Haptics {
public:
    struct Record { HapticType type; double time; };
    // The most recent calls, oldest first; bounded so a long run stays small.
    const std::deque<Record>& records() const { return records_; }
    static constexpr std::size_t kRecordLimit = 10000;
    void Clear() { records_.clear(); }

protected:
    void Perform(HapticType type) override;

private:
    std::deque<Record> records_;
};

}  // namespace Engine
