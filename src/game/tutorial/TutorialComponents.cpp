/*
 * Makes the lesson's two component types and its panel builder known to the engine's registries by
 * name, so templates can ask for them; the builder is handed over as a plain function pointer.
 */
#include "game/tutorial/TutorialComponents.h"
#include "game/tutorial/TutorialArt.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPanel.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"

namespace Quillo::Scripts::Game::Tutorial {

void RegisterTutorialComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<TutorialManager>("TutorialManager");
    ComponentRegistry::Register<TutorialPanel>("TutorialPanel");
    Engine::TemplateBuilders::Register("Tutorial Panel", &BuildTutorialPanel);
}

}  // namespace Quillo::Scripts::Game::Tutorial
