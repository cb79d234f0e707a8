#pragma once
// The AppMetrica client's configuration holder (the "AppMetrica" template): it outlives
// scene loads and activates the client with its settings when it wakes.
#include "platform/core/Component.h"

#include <string>

namespace Vantor::Scripts::Systems::Analytics {

class AppMetrica : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "AppMetrica"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void Awake() override;

    std::string ApiKey;
    int SessionTimeoutSec = 10;
    bool StatisticsSending = true;
};

}  // namespace Vantor::Scripts::Systems::Analytics
