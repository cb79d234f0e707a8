#include "ui/ScreenComponents.h"

#include "framework/core/VantorCore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Fields.h"
#include "ui/endscreens/EndScreenComponents.h"
#include "ui/money/ButtonAnimation.h"
#include "ui/money/MoneyAnimation.h"
#include "ui/money/MoneyPanel.h"

namespace Quillo::Scripts::UI {

QUILLO_ENUM_NAMES(ButtonAnimationType, {ButtonAnimationType::AllSide, "AllSide"}, {ButtonAnimationType::UpSide, "UpSide"})

namespace {
using Engine::FieldTable;

const FieldTable<MoneyPanel>& MoneyPanelFields() {
    static const FieldTable<MoneyPanel> t{{"_moneyText", &MoneyPanel::_moneyText}};
    return t;
}
const FieldTable<MoneyAnimation>& MoneyAnimationFields() {
    static const FieldTable<MoneyAnimation> t{{"targetTransform", &MoneyAnimation::targetTransform},
                                              {"moneyTemplate", &MoneyAnimation::moneyTemplate}};
    return t;
}
const FieldTable<ButtonAnimation>& ButtonAnimationFields() {
    static const FieldTable<ButtonAnimation> t{{"buttonAnimationType", &ButtonAnimation::buttonAnimationType}};
    return t;
}
}  // namespace

void RegisterScreenComponents() {
    static const bool once = [] {
        using Engine::ComponentRegistry;
        ComponentRegistry::Register<MoneyPanel>("MoneyPanel").WithFields(MoneyPanelFields());
        ComponentRegistry::Register<MoneyAnimation>("MoneyAnimation").WithFields(MoneyAnimationFields());
        ComponentRegistry::Register<ButtonAnimation>("ButtonAnimation")
            .WithFields(ButtonAnimationFields())
            .Method("Click", &ButtonAnimation::Click);
        Vantor::Scripts::Systems::Core::VantorCore::AddStaticReset(&MoneyAnimation::ResetStatics);
        RegisterEndScreenComponents();
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::UI
