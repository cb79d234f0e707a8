#pragma once
// Shows a painted icon ("Textures/UI Tick") in the Image on its object: the screens' marks
// are pictures, not font glyphs, so they look the same on every device and at every size.
#include "game/builders/TextureRef.h"
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"

namespace Quillo::Scripts::UI {

class IconImage : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "IconImage"; }
    unsigned WantedFrameHooks() const override { return 0; }
    void Awake() override;

    static const Engine::FieldTable<IconImage>& Fields();

    Game::Builders::TextureRef icon;
};

}  // namespace Quillo::Scripts::UI
