#pragma once
#include "framework/core/InvokeOnAppLaunch.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <string>
#include <vector>

namespace Vantor::Scripts::Systems::Core {

// The application's start-up: the holder object for manager behaviours, the debugging
// tools, and every manager's launch operation in dependency order.
class VantorCore {
public:
    static constexpr const char* ManagersBehavioursParentName = "Systems Managers Behaviours";

    // The registry of launch operations, one row per manager in declaration order.
    static void SetRegistry(std::vector<InvokeOnAppLaunch> rows);
    static const std::vector<InvokeOnAppLaunch>& Registry();

    static void Initialize();
    static void CreateManagersBehavioursHolder();
    static void InitializeManagers();

    // The ordering rule alone: returns the rows in launch order, logging mutual (and
    // longer) dependency cycles once each.
    static std::vector<InvokeOnAppLaunch> OrderLaunchOperations(std::vector<InvokeOnAppLaunch> rows);

    // Type name with a space before every capital that follows a word character.
    static std::string ObjectNameFor(const std::string& typeName);

    template <class T>
    static T* InitializeManagerBehaviour() {
        Engine::GameObject* go = Engine::World::Current().CreateObject("Manager Behaviour", behavioursHolder);
        T* c = go->AddComponent<T>();
        go->SetName(ObjectNameFor(c->TypeName()));
        return c;
    }

    // The same for a ready-made template: a copy under the holder, named after T.
    template <class T>
    static T* InitializeManagerBehaviour(const Engine::Template& managerBehaviour) {
        Engine::GameObject* go = Engine::Instantiate(managerBehaviour, behavioursHolder);
        T* c = go ? go->GetComponent<T>() : nullptr;
        if (c) go->SetName(ObjectNameFor(c->TypeName()));
        return c;
    }

    static Engine::Transform* BehavioursHolder() { return behavioursHolder; }

    // Ends the "process": every manager's statics back to their start and the holder
    // forgotten. The caller then destroys the world and may launch again.
    static void ResetForRelaunch();
    static const std::vector<std::string>& LaunchOrderRun() { return launchOrderRun; }
    // Process-wide state outside the registry (scene statics such as the level session's
    // counters) registers its own reset here once.
    static void AddStaticReset(std::function<void()> reset);

private:
    static std::vector<std::function<void()>>& ExtraResets();
    static inline Engine::Transform* behavioursHolder = nullptr;
    static inline std::vector<InvokeOnAppLaunch> registry;
    static inline std::vector<std::string> launchOrderRun;
};

}  // namespace Vantor::Scripts::Systems::Core
