#include "ui/dailyreward/MetaScreenComponents.h"

#include "framework/core/VantorCore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Image.h"
#include "ui/dailyreward/DailyRewardPanel.h"

namespace Quillo::Scripts::UI {

namespace {
using Engine::ComponentRegistry;
using Engine::FieldTable;

const FieldTable<DailyRewardPanel>& DailyRewardFields() {
    using C = DailyRewardPanel;
    static const FieldTable<C> t{{"_mainScreen", &C::_mainScreen},
                                 {"_bg", &C::_bg},
                                 {"_popup", &C::_popup},
                                 {"_moneyTarget", &C::_moneyTarget},
                                 {"_activatedIcons", &C::_activatedIcons},
                                 {"_moneyReward", &C::_moneyReward},
                                 {"_superMoneyReward", &C::_superMoneyReward},
                                 {"_skinReward", &C::_skinReward},
                                 {"_skinIcon", &C::_skinIcon}};
    return t;
}
}  // namespace

void RegisterMetaScreenComponents() {
    static const bool once = [] {
        ComponentRegistry::Register<DailyRewardPanel>("DailyRewardPanel")
            .WithFields(DailyRewardFields())
            .Method("OnGetButtonClick", &DailyRewardPanel::OnGetButtonClick);
        Vantor::Scripts::Systems::Core::VantorCore::AddStaticReset(&DailyRewardPanel::ResetStatics);
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::UI
