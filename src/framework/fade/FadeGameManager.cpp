/*
 * Plays one fade at a time on an overlay kept under the managers' holder. StartGameFade shows the
 * canvas, replaces the previous look with a copy of the given template and starts its FadeBase.
 * canStartFade closes at that point, and requests are dropped, not queued, until FadeInDone or
 * FadeOutDone opens it again and raises OnFadeComplete.
 */
#include "framework/fade/FadeGameManager.h"
#include "framework/core/VantorCore.h"
#include "framework/core/VantorResourcesPaths.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"

namespace Vantor::Scripts::Systems::Fade {

void FadeGameManager::Initialize() {
    auto overlay = Engine::Resources::Load<Engine::Template>(Core::VantorResourcesPaths::GameFadeUI);
    if (!overlay.ok()) {
        // Without its overlay the service refuses fades rather than showing nothing forever.
        Engine::Log::Error(std::string("FadeGameManager: ") + overlay.error);
        canStartFade = false;
        return;
    }
    fadeGameManagerBehaviour = Core::VantorCore::InitializeManagerBehaviour<FadeGameManagerBehaviour>(*overlay.value);
    if (!fadeGameManagerBehaviour) {
        Engine::Log::Error(std::string(Core::VantorResourcesPaths::GameFadeUI) + " has no FadeGameManagerBehaviour");
        canStartFade = false;
        return;
    }
    // Hides the overlay until the first fade asks for it.
    fadeGameManagerBehaviour->DisableCanvas();
    canStartFade = true;
}

void FadeGameManager::ResetStatics() {
    fadeGameManagerBehaviour = nullptr;
    canStartFade = false;
    OnFadeComplete.Reset();
}

void FadeGameManager::StartGameFade(FadeType fadeType, const Engine::Template& look) {
    if (!canStartFade || !fadeGameManagerBehaviour) return;
    // Must be cleared before the look starts. A look without a FadeBase finishes inside the call
    // and sets the flag back to true; clearing it afterwards would block later fades.
    canStartFade = false;
    FadeCompletion signal = [](bool) {};
    fadeGameManagerBehaviour->EnableCanvas();
    if (fadeType == FadeType::FadeIn) fadeGameManagerBehaviour->StartFadeIn(signal, look);
    else fadeGameManagerBehaviour->StartFadeOut(signal, look);
}

// Leaves the canvas and the look in place, so the end state of a fade-in stays on screen until
// another fade replaces it.
void FadeGameManager::FadeInDone() {
    canStartFade = true;
    OnFadeComplete.Invoke(FadeType::FadeIn);
}

void FadeGameManager::FadeOutDone() {
    // Reopening and hiding come before the event, so a listener may start the next fade from it.
    // Disabling the canvas after Invoke would delete the look that listener had just spawned.
    canStartFade = true;
    if (fadeGameManagerBehaviour) fadeGameManagerBehaviour->DisableCanvas();
    OnFadeComplete.Invoke(FadeType::FadeOut);
}

// ---- FadeGameManagerBehaviour ----------------------------------------------------------

void FadeGameManagerBehaviour::EnableCanvas() {
    if (auto* canvas = gameObject()->GetComponent<Engine::UI::Canvas>()) canvas->SetEnabled(true);
}

void FadeGameManagerBehaviour::DisableCanvas() {
    if (auto* canvas = gameObject()->GetComponent<Engine::UI::Canvas>()) canvas->SetEnabled(false);
    DeleteLastFadeObject();
}

void FadeGameManagerBehaviour::SpawnFadeTemplate(const Engine::Template& look) {
    // Keeps at most one look under the overlay, including the one a finished fade-in left behind.
    DeleteLastFadeObject();
    Engine::GameObject* go = Engine::Instantiate(look, transform());
    fadeObject = go;
    fadeBase = go ? go->GetComponent<FadeBase>() : nullptr;
}

void FadeGameManagerBehaviour::DeleteLastFadeObject() {
    if (fadeObject) Engine::World::Current().Destroy(fadeObject.get());
    // Both references are dropped along with the object, so no later call reaches a look that has
    // been destroyed.
    fadeObject.reset();
    fadeBase.reset();
}

void FadeGameManagerBehaviour::StartFadeIn(FadeCompletion completion, const Engine::Template& look) {
    SpawnFadeTemplate(look);
    // Without a FadeBase nothing would signal the end and canStartFade would stay false, so the
    // fade is completed at once.
    if (!fadeBase) {
        Engine::Log::Error("Fade look " + look.source() + " has no FadeBase component");
        completion(true);
        FadeGameManager::FadeInDone();
        return;
    }
    fadeBase->StartFadeIn(std::move(completion));
}

void FadeGameManagerBehaviour::StartFadeOut(FadeCompletion completion, const Engine::Template& look) {
    SpawnFadeTemplate(look);
    // Ends at once as in StartFadeIn, but here FadeOutDone also hides the canvas and deletes the
    // look just spawned.
    if (!fadeBase) {
        Engine::Log::Error("Fade look " + look.source() + " has no FadeBase component");
        completion(true);
        FadeGameManager::FadeOutDone();
        return;
    }
    fadeBase->StartFadeOut(std::move(completion));
}

}  // namespace Vantor::Scripts::Systems::Fade
