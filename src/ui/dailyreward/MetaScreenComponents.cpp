#include "ui/dailyreward/MetaScreenComponents.h"

#include "framework/core/VantorCore.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/dailyreward/DailyRewardPanel.h"
#include "ui/tasks/DailyTaskPanels.h"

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
const FieldTable<TaskInfoPanel>& TaskRowFields() {
    using C = TaskInfoPanel;
    static const FieldTable<C> t{{"_descriptionText", &C::_descriptionText}, {"_moneyAmountText", &C::_moneyAmountText}, {"_tick", &C::_tick}};
    return t;
}
const FieldTable<DailyTasksPanel>& TasksPanelFields() {
    using C = DailyTasksPanel;
    static const FieldTable<C> t{{"_mainScreen", &C::_mainScreen}, {"_root", &C::_root}, {"_taskInfoPanel", &C::_taskInfoPanel}, {"rowSpacing", &C::rowSpacing}};
    return t;
}
const FieldTable<DailyTaskNotificationIndicator>& IndicatorFields() {
    static const FieldTable<DailyTaskNotificationIndicator> t{{"_notification", &DailyTaskNotificationIndicator::_notification}};
    return t;
}
const FieldTable<DailyTaskNotificationPanel>& TaskPopupFields() {
    using C = DailyTaskNotificationPanel;
    static const FieldTable<C> t{{"_popup", &C::_popup},
                                 {"_descriptionText", &C::_descriptionText},
                                 {"_moneyAmountText", &C::_moneyAmountText},
                                 {"_tick", &C::_tick},
                                 {"_targetPoints", &C::_targetPoints}};
    return t;
}
}  // namespace

void RegisterMetaScreenComponents() {
    static const bool once = [] {
        ComponentRegistry::Register<DailyRewardPanel>("DailyRewardPanel")
            .WithFields(DailyRewardFields())
            .Method("OnGetButtonClick", &DailyRewardPanel::OnGetButtonClick);
        ComponentRegistry::Register<TaskInfoPanel>("TaskInfoPanel").WithFields(TaskRowFields());
        ComponentRegistry::Register<DailyTasksPanel>("DailyTasksPanel")
            .WithFields(TasksPanelFields())
            .Method("OnCloseButtonClick", &DailyTasksPanel::OnCloseButtonClick);
        ComponentRegistry::Register<DailyTaskNotificationIndicator>("DailyTaskNotificationIndicator").WithFields(IndicatorFields());
        ComponentRegistry::Register<DailyTaskNotificationPanel>("DailyTaskNotificationPanel").WithFields(TaskPopupFields());
        Vantor::Scripts::Systems::Core::VantorCore::AddStaticReset(&DailyRewardPanel::ResetStatics);
        return true;
    }();
    (void)once;
}

}  // namespace Quillo::Scripts::UI
