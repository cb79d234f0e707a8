#pragma once
// One skin button of the shop's grid: the skin's picture, or a lock and a placeholder
// while it cannot be had; an advert badge on opened Epic skins; the equipped skin's
// background; an outline for the random-open highlight and the Epic selection.
#include "game/builders/TextureRef.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <vector>

namespace Engine { class GameObject; }
namespace Engine::UI { class Image; }
namespace Quillo::Scripts::Game::Data { class HandsData; }

namespace Quillo::Scripts::UI {

class SkinPreview : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "SkinPreview"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Initialize(int index, std::function<void()> updateShop);
    void UpdatePanel();
    void OnSkinButtonClick();
    void SelectSkin();
    void ShowOutline(bool show);
    void ShowVfxOpenSkin();

    int SkinIndex() const { return skinIndex; }
    const Game::Data::HandsData* Hands() const { return hands; }
    bool OutlineShown() const;

    // Set in the template.
    Engine::Ref<Engine::GameObject> locked;
    Engine::Ref<Engine::GameObject> adv;
    Engine::Ref<Engine::GameObject> lockedSkin;
    Engine::Color selectIcon{0.2f, 0.75f, 0.42f, 1};
    Engine::Color deselectedIcon{1, 1, 1, 0.12f};
    Engine::Ref<Engine::UI::Image> backGroundImage;
    Engine::Ref<Engine::UI::Image> skinImage;
    Engine::Ref<Engine::GameObject> skinRoot;  // the whole picture, when it is made of several parts
    std::vector<Engine::Ref<Engine::UI::Image>> skinTint;  // parts drawn in the skin's colour without an icon
    Engine::Ref<Engine::UI::Image> outlineImage;
    Engine::Ref<Engine::GameObject> vfxOpenSkin;

private:
    int skinIndex = -1;
    const Game::Data::HandsData* hands = nullptr;
    Engine::Event<> updateShopAction;
    Game::Builders::TextureRef icon;
};

}  // namespace Quillo::Scripts::UI
