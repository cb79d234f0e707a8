/*
 * Puts the sprite of the template's icon field into the Image on the same object during Awake;
 * without an Image it logs the object's path and the icon's path and changes nothing.
 */
#include "ui/common/IconImage.h"
#include "platform/assets/FieldReaders.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace Quillo::Scripts::UI {

const Engine::FieldTable<IconImage>& IconImage::Fields() {
    static const Engine::FieldTable<IconImage> t{{"icon", &IconImage::icon}};
    return t;
}

void IconImage::Awake() {
    auto* image = gameObject()->GetComponent<Engine::UI::Image>();
    if (!image) {
        Engine::Log::System(Engine::LogLevel::Error, "IconImage on '" + gameObject()->Path() + "' has no Image to show '" + icon.path() + "' in");
        return;
    }
    image->SetSprite(icon.get());
}

}  // namespace Quillo::Scripts::UI
