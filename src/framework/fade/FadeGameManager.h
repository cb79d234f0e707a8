#pragma once
#include "framework/fade/FadeBase.h"
#include "framework/fade/FadeType.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class Template;
}

namespace Vantor::Scripts::Systems::Fade {

class FadeGameManagerBehaviour;

// The full-screen transition service: covers or uncovers the screen with a look.
class FadeGameManager {
public:
    static void Initialize();
    static void ResetStatics();

    // Returns at once; OnFadeComplete tells when the look has finished. Ignored while a
    // fade runs.
    static void StartGameFade(FadeType fadeType, const Engine::Template& look);
    static bool CanStartFade() { return canStartFade; }
    static FadeGameManagerBehaviour* Behaviour() { return fadeGameManagerBehaviour; }

    static inline Engine::Action<FadeType> OnFadeComplete;

    // Called by the looks through FadeBase.
    static void FadeInDone();
    static void FadeOutDone();

private:
    static inline FadeGameManagerBehaviour* fadeGameManagerBehaviour = nullptr;
    static inline bool canStartFade = false;
};

// The overlay canvas: holds the current look.
class FadeGameManagerBehaviour : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "FadeGameManagerBehaviour"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void EnableCanvas();
    void DisableCanvas();
    void StartFadeIn(FadeCompletion completion, const Engine::Template& look);
    void StartFadeOut(FadeCompletion completion, const Engine::Template& look);
    void SpawnFadeTemplate(const Engine::Template& look);
    void DeleteLastFadeObject();

    Engine::GameObject* FadeObject() const { return fadeObject.get(); }
    FadeBase* CurrentFade() const { return fadeBase.get(); }

private:
    Engine::Ref<Engine::GameObject> fadeObject;
    Engine::Ref<FadeBase> fadeBase;
};

}  // namespace Vantor::Scripts::Systems::Fade
