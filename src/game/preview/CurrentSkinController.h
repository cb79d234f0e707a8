#pragma once
// On the player's hands in the scene: they wear the equipped skin (its hand mesh's parts in
// its materials, HandLooks), and change at once when the player equips another in the shop
// (only while the menu shows; a level in play keeps the hands it started with).
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine { class GameObject; }

namespace Quillo::Scripts::Game::Preview {

class CurrentSkinController : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "CurrentSkinController"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnDestroy() override;
    void ChangeSkin();

    Engine::Ref<Engine::GameObject> hands;  // the hand whose parts wear the skin; set in the template

private:
    void Dress();
    bool subscribed = false;
};

// CurrentSkinController, PreviewSkinForShop and the "Hand Model" builder.
void RegisterPreviewComponents();

}  // namespace Quillo::Scripts::Game::Preview
