#pragma once
#include "framework/core/InvokeOnAppLaunch.h"
#include "platform/core/World.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vantor::Scripts::Systems::Core {

// One run of the application: a world, the save store on a data folder, and the launch.
// Ending it puts every manager's statics back to their start, so a relaunch on the same
// folder behaves as the next start of the real program.
struct AppProcessOptions {
    std::string dataDir;    // empty: the user's data folder
    std::string assetsDir;  // the resource root; empty keeps the current one
    std::string assetsOverlayDir;  // the build flavour's own assets over the root; empty for none
    std::vector<InvokeOnAppLaunch> registry;
    std::function<void(Engine::World&)> registerScenes;  // called before the launch
    int firstScene = -1;  // loaded after the launch when >= 0
};

class AppProcess {
public:
    using Options = AppProcessOptions;

    static void Launch(Options options);
    static void End();
    static void Relaunch();
    static bool Running() { return world_ != nullptr; }
    static Engine::World& World() { return *world_; }
    static const Options& CurrentOptions() { return options_; }
    // Raised after every launch (relaunches too), once the managers have run.
    static Engine::Event<>& AfterLaunch() { static Engine::Event<> e; return e; }

private:
    static inline std::unique_ptr<Engine::World> world_;
    static inline Options options_;
};

}  // namespace Vantor::Scripts::Systems::Core
