/*
 * Ties the names used in templates to the code behind them: component types with their fields, and
 * the functions that build whole objects. RegisterContentBuilders registers the components first,
 * then its own builders, then calls on the obstacle and location code to add theirs.
 */
#include "game/builders/ContentBuilders.h"
#include "game/builders/BlobShadow.h"
#include "game/builders/LocationScenery.h"
#include "game/builders/ObstacleBuilders.h"
#include "game/builders/PropBuilders.h"
#include "game/builders/RobotBuilder.h"
#include "game/builders/RobotSkin.h"
#include "game/builders/Spinner.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"

namespace Quillo::Scripts::Game::Builders {

namespace {
const Engine::FieldTable<Spinner>& SpinnerFields() {
    // Static because the table is handed out by reference and must outlive this call.
    static const Engine::FieldTable<Spinner> t{{"axis", &Spinner::axis}, {"degreesPerSecond", &Spinner::degreesPerSecond}};
    return t;
}
}  // namespace

void RegisterContentComponents() {
    // The initializer of a local static runs once, so later calls skip the component
    // registrations.
    static const bool once = [] {
        Engine::ComponentRegistry::Register<Spinner>("Spinner").WithFields(SpinnerFields());
        Engine::ComponentRegistry::Register<RobotSkin>("RobotSkin");
        Engine::ComponentRegistry::Register<BlobShadow>("BlobShadow").WithFields(BlobShadow::Fields());
        return true;
    }();
    (void)once;
}

void RegisterContentBuilders() {
    RegisterContentComponents();
    // Unlike the components, these lines run again at each call, with the same names and
    // functions.
    Engine::TemplateBuilders::Register("Robot", &BuildRobot);
    Engine::TemplateBuilders::Register("Saw", &BuildSaw);
    Engine::TemplateBuilders::Register("GasBottle", &BuildGasBottle);
    Engine::TemplateBuilders::Register("CrateBox", &BuildCrateBox);
    Engine::TemplateBuilders::Register("Barrel", &BuildBarrel);
    Engine::TemplateBuilders::Register("Platform", &BuildPlatform);
    Engine::TemplateBuilders::Register("Scenery", &BuildScenery);
    RegisterObstacleBuilders();
    RegisterLocationSceneryBuilders();
}

}  // namespace Quillo::Scripts::Game::Builders
