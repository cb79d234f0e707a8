#pragma once
#include "platform/assets/Fields.h"

namespace Vantor::Scripts::Systems::Debugging {

// Settings asset "Debugging System/Settings".
struct DebuggingSettings {
    bool logsEnabled = false;
    static const Engine::FieldTable<DebuggingSettings>& Fields();
};

}  // namespace Vantor::Scripts::Systems::Debugging
