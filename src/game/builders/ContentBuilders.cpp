#include "game/builders/ContentBuilders.h"
#include "game/builders/PropBuilders.h"
#include "game/builders/RobotBuilder.h"

#include "platform/assets/Template.h"

namespace Quillo::Scripts::Game::Builders {

void RegisterContentBuilders() {
    Engine::TemplateBuilders::Register("Robot", &BuildRobot);
    Engine::TemplateBuilders::Register("Saw", &BuildSaw);
    Engine::TemplateBuilders::Register("GasBottle", &BuildGasBottle);
    Engine::TemplateBuilders::Register("CrateBox", &BuildCrateBox);
    Engine::TemplateBuilders::Register("Barrel", &BuildBarrel);
    Engine::TemplateBuilders::Register("Platform", &BuildPlatform);
    Engine::TemplateBuilders::Register("Scenery", &BuildScenery);
}

}  // namespace Quillo::Scripts::Game::Builders
