#include "game/tutorial/TutorialComponents.h"
#include "game/locations/LocationManager.h"
#include "game/player/PlayerShootController.h"
#include "game/tutorial/TutorialArt.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPanel.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"

namespace Quillo::Scripts::Game::Tutorial {

void RegisterTutorialComponents() {
    using Engine::ComponentRegistry;
    using Player::TutorialHooks;
    ComponentRegistry::Register<TutorialManager>("TutorialManager");
    ComponentRegistry::Register<TutorialPanel>("TutorialPanel");
    Engine::TemplateBuilders::Register("Tutorial Panel", &BuildTutorialPanel);
    // Filled only when empty: every location load registers again, and whatever took the
    // hooks meanwhile (a test's recorder) keeps them until the process resets them.
    if (!TutorialHooks::Hit)
        TutorialHooks::Hit = [](Engine::Component* c, int hitCount) {
            if (auto* t = dynamic_cast<TutorialManager*>(c)) t->Hit(hitCount);
        };
    if (!TutorialHooks::ResetPanels)
        TutorialHooks::ResetPanels = [](Engine::Component* c) {
            if (auto* t = dynamic_cast<TutorialManager*>(c)) t->ResetPanels();
        };
    // On the root, or on the tutorial template a location carries as a child of it.
    if (!TutorialHooks::FindTutorial)
        TutorialHooks::FindTutorial = [](Locations::LocationManager& location) -> Engine::Component* {
            Engine::GameObject* root = location.gameObject();
            if (auto* t = root->GetComponent<TutorialManager>()) return t;
            return root->GetComponentInChildren<TutorialManager>();
        };
}

}  // namespace Quillo::Scripts::Game::Tutorial
