/*
 * Swings the pendulum by an endless tween on its controller transform. Awake finds the controller
 * and stores its rest position, which Activate needs; without a controller the other methods do
 * nothing.
 */
#include "game/obstacles/PendulumController.h"
#include "platform/assets/FieldReaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Quillo::Scripts::Game::Obstacles {

const Engine::FieldTable<PendulumController>& PendulumController::Fields() {
    static const Engine::FieldTable<PendulumController> t{{"controller", &PendulumController::controller}};
    return t;
}

void PendulumController::Awake() {
    if (!controller) controller = transform()->Find("Controller");
    if (!controller) {
        Engine::Log::Error("PendulumController on \"" + gameObject()->Path() + "\": controller is not set and there is no \"Controller\" child");
        return;
    }
    startPosition = controller->localPosition();
}

void PendulumController::Activate(bool isActive) {
    if (!controller) return;
    Engine::Tweens::Kill(controller.get());
    if (!isActive) return;
    // The target is measured from the stored rest position, so repeated activations do not carry
    // it further along x. Yoyo runs each leg in 2 s, 4 s there and back. The Kill above keeps two
    // tweens from pulling at one transform.
    Engine::Tweens::LocalMove(controller.get(), startPosition + Engine::Vector3(1, 0, 0), SwingTime)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void PendulumController::OnDisable() {
    if (controller) Engine::Tweens::Kill(controller.get());
}

}  // namespace Quillo::Scripts::Game::Obstacles
