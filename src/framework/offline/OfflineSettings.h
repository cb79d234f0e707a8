/*
 * Holds two whole-number second limits, both 0 until loaded, and declares the table naming them.
 */
#pragma once
#include "platform/assets/Fields.h"

namespace Vantor::Scripts::Systems::Offline {

// Settings asset "Offline System/Settings".
struct OfflineSettings {
    int minDeltaSeconds = 0;
    int maxDeltaSeconds = 0;
    static const Engine::FieldTable<OfflineSettings>& Fields();
};

}  // namespace Vantor::Scripts::Systems::Offline
