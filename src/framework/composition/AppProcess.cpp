/*
 * Starts, ends and restarts one run of the program. Launching ends a run still in progress, then
 * sets up resources, component types, the save store and the world before the managers start, and
 * loads the first scene last.
 */
#include "framework/composition/AppProcess.h"
#include "framework/composition/FrameworkComponents.h"
#include "framework/core/VantorCore.h"
#include "framework/save/SaveManager.h"
#include "platform/assets/Resources.h"

namespace Vantor::Scripts::Systems::Core {

void AppProcess::Launch(Options options) {
    if (world_) End();
    options_ = std::move(options);
    if (!options_.assetsDir.empty()) Engine::Resources::SetRoot(options_.assetsDir);
    if (options_.assetsOverlayDir != Engine::Resources::Overlay()) Engine::Resources::SetOverlay(options_.assetsOverlayDir);
    RegisterFrameworkComponents();
    Save::SaveManager::Open(options_.dataDir);
    world_ = std::make_unique<Engine::World>();
    if (options_.registerScenes) options_.registerScenes(*world_);
    VantorCore::SetRegistry(options_.registry);
    VantorCore::Initialize();
    AfterLaunch().Invoke();
    if (options_.firstScene >= 0) world_->LoadSceneImmediate(options_.firstScene);
}

void AppProcess::End() {
    if (!world_) return;
    // The world goes first, while the managers' statics and the save store are still there for
    // components being destroyed.
    world_.reset();
    VantorCore::ResetForRelaunch();
    Save::SaveManager::Close();
}

void AppProcess::Relaunch() {
    Options again = options_;
    End();
    Launch(std::move(again));
}

}  // namespace Vantor::Scripts::Systems::Core
