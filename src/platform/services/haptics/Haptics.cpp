/*
 * Turns a preset, given as an enum or a number, into an event and a device action, and holds the
 * one active Haptics object. Both Play overloads end in the enum one, which raises onPlay first
 * and then calls the virtual Perform, so listeners hear of a haptic before the device part runs.
 * Current and SetCurrent share the object in Slot, which starts as a DesktopHaptics.
 */
#include "platform/services/haptics/Haptics.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <string>

namespace Engine {

const char* HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Selection: return "Selection";
        case HapticType::Success: return "Success";
        case HapticType::Warning: return "Warning";
        case HapticType::Failure: return "Failure";
        case HapticType::LightImpact: return "LightImpact";
        case HapticType::MediumImpact: return "MediumImpact";
        case HapticType::HeavyImpact: return "HeavyImpact";
        case HapticType::RigidImpact: return "RigidImpact";
        case HapticType::SoftImpact: return "SoftImpact";
    }
    return "Unknown";
}

std::optional<HapticType> HapticTypeFromIndex(int index) {
    if (index < 0 || index >= kHapticTypeCount) return std::nullopt;
    return static_cast<HapticType>(index);
}

// Modelled on the usual phone presets: notifications are short patterns, impacts are
// single taps whose strength and sharpness vary.
const std::vector<HapticPulse>& HapticPattern(HapticType type) {
    // Rows are picked by enum value, so their order must follow HapticType. The index is not
    // checked, so type must be one of the nine presets.
    static const std::vector<HapticPulse> patterns[kHapticTypeCount] = {
        {{8, 0.4f, 0}},                                   // Selection
        {{20, 0.6f, 60}, {30, 1.0f, 0}},                  // Success
        {{30, 0.9f, 80}, {20, 0.6f, 0}},                  // Warning
        {{25, 0.8f, 50}, {25, 0.8f, 50}, {40, 1.0f, 0}},  // Failure
        {{12, 0.45f, 0}},                                 // LightImpact
        {{18, 0.7f, 0}},                                  // MediumImpact
        {{25, 1.0f, 0}},                                  // HeavyImpact
        {{8, 0.9f, 0}},                                   // RigidImpact
        {{30, 0.5f, 0}},                                  // SoftImpact
    };
    return patterns[static_cast<int>(type)];
}

void Haptics::Play(HapticType type) {
    // An enum cast from a number such as 12 names no preset. The int overload then logs it and
    // stops at its own check, so the two overloads do not call each other endlessly.
    if (!HapticTypeFromIndex(static_cast<int>(type))) {
        Play(static_cast<int>(type));  // reports the unknown preset
        return;
    }
    onPlay(type);
    Perform(type);
}

bool Haptics::Play(int preset) {
    const auto type = HapticTypeFromIndex(preset);
    if (!type) {
        Log::Error("Haptics: unknown preset " + std::to_string(preset) + " (0 to 8 exist)");
        return false;
    }
    Play(*type);
    return true;
}

namespace {
std::unique_ptr<Haptics>& Slot() {
    static std::unique_ptr<Haptics> current = std::make_unique<DesktopHaptics>();
    return current;
}
}  // namespace

Haptics& Haptics::Current() { return *Slot(); }

std::unique_ptr<Haptics> Haptics::SetCurrent(std::unique_ptr<Haptics> haptics) {
    auto old = std::move(Slot());
    // Null becomes a new DesktopHaptics, so Current finds an object in the slot.
    Slot() = haptics ? std::move(haptics) : std::make_unique<DesktopHaptics>();
    return old;
}

void DesktopHaptics::Perform(HapticType type) {
    records_.push_back({type, Time::unscaledTime()});
    // The 10001st record pushes out the oldest.
    if (records_.size() > kRecordLimit) records_.pop_front();
    Log::Info(std::string("Haptic: ") + HapticTypeName(type));
}

}  // namespace Engine
