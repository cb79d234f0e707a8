#pragma once
#include "platform/assets/Fields.h"

namespace Vantor::Scripts::Systems::Debugging {

// Settings asset "Debugging System/Settings".
struct DebuggingSettings {
    bool logsEnabled = false;
    static const Engine::FieldTable<DebuggingSettings>& Fields() {
        static const Engine::FieldTable<DebuggingSettings> t{{"logsEnabled", &DebuggingSettings::logsEnabled}};
        return t;
    }
};

}  // namespace Vantor::Scripts::Systems::Debugging
