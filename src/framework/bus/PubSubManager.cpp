/*
 * Creates and clears the bus, and holds the coroutine that waits for a record type to be
 * published.
 */
#include "framework/bus/PubSubManager.h"
#include "framework/core/VantorCore.h"

namespace Vantor::Scripts::Systems::PubSub {

void PubSubManager::Initialize() {
    behaviour = Core::VantorCore::InitializeManagerBehaviour<PubSubManagerBehaviour>();
}

void PubSubManager::ResetStatics() {
    Parameterized().clear();
    NonParameterized().clear();
    behaviour = nullptr;
}

Engine::Routine PubSubManagerBehaviour::WaitFor(std::type_index t) {
    for (;;) {
        auto it = events.find(t);
        // Publishing sets the count to 0, which ends a waiter at its next check.
        if (it != events.end() && it->second <= 0) co_return;
        co_await Engine::NextFrame{};
    }
}

}  // namespace Vantor::Scripts::Systems::PubSub
