/*
 * Runs a two-step lesson by switching hint panels on and off and turning them to the camera. Awake
 * sets the opening state from the current level, and on lesson levels Start subscribes to the
 * player's shooter, whose events then drive Hit and ResetPanels. LateUpdate turns the panels each
 * frame, whichever step is showing. OnDestroy takes the subscriptions back, so the shooter is not
 * left calling a destroyed manager.
 */
#include "game/tutorial/TutorialManager.h"
#include "platform/assets/FieldReaders.h"
#include "game/managers/GameDataManager.h"
#include "game/player/PlayerShootController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

#include <glm/glm.hpp>

namespace Quillo::Scripts::Game::Tutorial {

using Managers::GameDataManager;

const Engine::FieldTable<TutorialManager>& TutorialManager::Fields() {
    using C = TutorialManager;
    static const Engine::FieldTable<C> t{{"tutorialPanel1", &C::tutorialPanel1}, {"tutorialPanels2", &C::tutorialPanels2}};
    return t;
}

void TutorialManager::Awake() {
    if (Engine::Camera* c = Engine::Camera::main()) cameraTransform = c->transform();
    if (GameDataManager::CurrentLevel() <= LastTutorialLevel) {
        ResetPanels();
    } else {
        ShowPanel1(false);
        ShowPanels2(false);
    }
}

void TutorialManager::Start() {
    // Started after the whole scene is built, so the player's shooter is there to hear.
    if (GameDataManager::CurrentLevel() > LastTutorialLevel) return;
    shooter = world()->FindObjectOfType<Player::PlayerShootController>();
    if (!shooter) return;
    shooter->OnLessonStep.Add(this, &TutorialManager::Hit);
    shooter->OnLessonReset.Add(this, &TutorialManager::ResetPanels);
}

void TutorialManager::OnDestroy() {
    // Null when Start found no shooter or never looked for one, as on levels above
    // LastTutorialLevel; there is then nothing to remove.
    if (Player::PlayerShootController* s = shooter.get()) {
        s->OnLessonStep.Remove(this, &TutorialManager::Hit);
        s->OnLessonReset.Remove(this, &TutorialManager::ResetPanels);
    }
    shooter = {};
}

void TutorialManager::LateUpdate() {
    // The camera of the scene may come after the location (tests, reloads): look again.
    if (!cameraTransform)
        if (Engine::Camera* c = Engine::Camera::main()) cameraTransform = c->transform();
    if (!cameraTransform) return;
    Face(tutorialPanel1.get());
    for (const auto& p : tutorialPanels2) Face(p.get());
}

void TutorialManager::Face(Engine::Transform* panel) const {
    if (!panel) return;
    // The length test must come first, because normalizing a zero vector divides by zero. The
    // cross product with world up then has the sine of the angle to the vertical as its length: a
    // camera 3 units straight above gives to = (0, 3, 0) and a sine of 0, so the panel keeps its
    // rotation.
    const Engine::Vector3 to = cameraTransform->position() - panel->position();
    // Right under or on the camera there is no sensible facing; keep the last one.
    if (glm::dot(to, to) < 1e-8f || glm::length(glm::cross(glm::normalize(to), Engine::Vector3(0, 1, 0))) < 1e-4f) return;
    panel->LookAt(cameraTransform->position());
}

void TutorialManager::ShowPanel1(bool show) {
    if (Engine::Transform* p = tutorialPanel1.get()) p->gameObject()->SetActive(show);
}

void TutorialManager::ShowPanels2(bool show) {
    for (const auto& p : tutorialPanels2)
        if (p) p->gameObject()->SetActive(show);
}

void TutorialManager::ResetPanels() {
    ShowPanel1(true);
    ShowPanels2(false);
}

void TutorialManager::Hit(int hitCount) {
    if (hitCount == 1) {
        ShowPanel1(false);
        ShowPanels2(true);
    } else if (hitCount == 2) {
        // Hidden here as well as in step 1, so the end state is the same even if step 2 is
        // reported without step 1.
        ShowPanel1(false);
        ShowPanels2(false);
        // Location 1 completes the box lesson and location 0 the propane one; the check of each
        // flag keeps a repeated step 2 from activating it again.
        const int location = GameDataManager::CurrentLocationIndex();
        if (location == 1 && !GameDataManager::BoxTutorialActivated()) GameDataManager::ActivateBoxTutorial();
        else if (location == 0 && !GameDataManager::PropaneTutorialActivated()) GameDataManager::ActivatePropaneTutorial();
    }
}

}  // namespace Quillo::Scripts::Game::Tutorial
