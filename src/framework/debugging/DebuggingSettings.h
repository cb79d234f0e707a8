#pragma once
#include "platform/assets/Fields.h"

namespace Vantor::Scripts::Systems::Debugging {

// Settings asset "Debugging System/Settings".
struct DebuggingSettings {
    bool logsEnabled = false;
    // The graphics tier to run (1 = the first file of "Graphics System"); 0 lets the device decide.
    int graphicsTier = 0;
    static const Engine::FieldTable<DebuggingSettings>& Fields();
};

}  // namespace Vantor::Scripts::Systems::Debugging
