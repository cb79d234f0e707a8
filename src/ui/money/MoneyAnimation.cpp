#include "ui/money/MoneyAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

#include <vector>

namespace Quillo::Scripts::UI {

void MoneyAnimation::Awake() {
    root = transform();
    money = moneyTemplate.get();
    target = targetTransform;
}

void MoneyAnimation::OnDestroy() {
    if (root.get() == transform()) ResetStatics();
}

void MoneyAnimation::ResetStatics() {
    root = nullptr;
    money = nullptr;
    target = nullptr;
}

void MoneyAnimation::ShowMoneyAnimation(const Engine::Vector3& startPos) {
    if (!root || !money || !target) {
        Engine::Log::Warning("MoneyAnimation: no coin burst, the money animation is not in the scene");
        return;
    }
    // The ±120 spread is in reference units; the canvas scale turns it into screen pixels.
    const float scale = root->lossyScale().x;
    std::vector<Engine::Ref<Engine::Transform>> coins;
    for (int i = 0; i < CoinsCount; ++i) {
        Engine::GameObject* coin = Engine::Instantiate(*money, root.get());
        if (!coin) continue;
        Engine::Transform* t = coin->transform();
        // Placed after creation: a new interface object takes its place from its anchors.
        t->SetPosition(startPos);
        t->SetRotation(Engine::Quaternion(1, 0, 0, 0));
        const Engine::Vector3 offset(Engine::Random::Range(-Spread, Spread), Engine::Random::Range(-Spread, Spread),
                                     Engine::Random::Range(-Spread, Spread));
        Engine::Tweens::Move(t, startPos + offset * scale, 0.1f).SetDelay(i * 0.02f).SetUnscaled();
        coins.emplace_back(t);
    }
    // Real time, so a pause of the game (an advert) does not strand coins in mid-air.
    Engine::Tweens::DelayedCall(
        0.7f,
        [coins] {
            for (const auto& c : coins) {
                if (!c) continue;  // the scene went away
                Engine::Transform* t = c.get();
                Engine::Tweens::Kill(t);
                const Engine::Vector3 to = target ? target->position() : t->position();
                Engine::Ref<Engine::GameObject> go(t->gameObject());
                Engine::Tweens::Move(t, to, 0.3f).SetUnscaled().OnComplete([go] {
                    if (go) Engine::World::Current().Destroy(go.get());
                });
            }
        },
        true);
}

}  // namespace Quillo::Scripts::UI
