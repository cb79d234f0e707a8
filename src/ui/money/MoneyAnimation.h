#pragma once
// A burst of coins thrown from a point of a screen that then fly to the money display.
// Decoration only: the caller has already paid, and the display counts on its own.
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Quillo::Scripts::UI {

class MoneyAnimation : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "MoneyAnimation"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnDestroy() override;

    // startPos is a world position in the interface (a screen point).
    static void ShowMoneyAnimation(const Engine::Vector3& startPos);
    // The burst for a pay-out: none for nothing paid.
    static void ShowPayOut(float amount, const Engine::Vector3& startPos) {
        if (amount > 0) ShowMoneyAnimation(startPos);
    }

    static constexpr int CoinsCount = 10;
    static constexpr float Spread = 120;  // in interface units at the reference resolution

    Engine::Ref<Engine::Transform> targetTransform;      // set in the template
    Engine::AssetRef<Engine::Template> moneyTemplate;   // the coin

    static inline Engine::Ref<Engine::Transform> root;
    static inline const Engine::Template* money = nullptr;
    static inline Engine::Ref<Engine::Transform> target;

    static void ResetStatics();
};

}  // namespace Quillo::Scripts::UI
