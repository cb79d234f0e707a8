#pragma once
// The daily tasks on screen: the list panel with one row per active task, the badge on the
// menu's Daily Tasks button and the completion pop-up that slides in from the top.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"

#include <deque>
#include <vector>

namespace Engine { class GameObject; }
namespace Engine::UI { class Text; class RectTransform; }
namespace Quillo::Scripts::Game::Tasks { class DailyTask; }

namespace Quillo::Scripts::UI {

// One row of the list: the task's text, its reward and a tick once done.
class TaskInfoPanel : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "TaskInfoPanel"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Initialize(Game::Tasks::DailyTask* task);
    void UpdatePanel();
    Game::Tasks::DailyTask* Task() const { return task; }

    Engine::Ref<Engine::UI::Text> _descriptionText;
    Engine::Ref<Engine::UI::Text> _moneyAmountText;
    Engine::Ref<Engine::GameObject> _tick;

private:
    Game::Tasks::DailyTask* task = nullptr;
};

class DailyTasksPanel : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "DailyTasksPanel"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnEnable() override;

    void Initialize();
    void UpdatePanel();
    void OnCloseButtonClick();

    const std::vector<Engine::Ref<TaskInfoPanel>>& Rows() const { return _taskInfoPanels; }

    Engine::Ref<Engine::GameObject> _mainScreen;
    Engine::Ref<Engine::Transform> _root;
    Engine::AssetRef<Engine::Template> _taskInfoPanel;  // the row
    float rowSpacing = 160;  // rows stack downwards from the top of _root

private:
    std::vector<Engine::Ref<TaskInfoPanel>> _taskInfoPanels;
    bool initialized = false;
};

// The badge: lit while there is something new in the list.
class DailyTaskNotificationIndicator : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "DailyTaskNotificationIndicator"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnDestroy() override;
    void CheckNotification();

    Engine::Ref<Engine::GameObject> _notification;

private:
    bool subscribed = false;
};

// The completion pop-up: 0.5 s in, a second resting while the tick pops, 0.5 s out; the
// completions that arrive meanwhile wait their turn.
class DailyTaskNotificationPanel : public Engine::Behaviour {
public:
    const char* TypeName() const override { return "DailyTaskNotificationPanel"; }
    unsigned WantedFrameHooks() const override { return 0; }

    void Awake() override;
    void OnDestroy() override;

    void AddNotification(Game::Tasks::DailyTask* task);
    void CheckNotification();
    void ShowNotification();

    bool IsActive() const { return _isActive; }
    std::size_t Queued() const { return _tasks.size(); }

    static constexpr float MoveSeconds = 0.5f, RestSeconds = 1.f, TickSeconds = 0.4f;

    Engine::Ref<Engine::UI::RectTransform> _popup;
    Engine::Ref<Engine::UI::Text> _descriptionText;
    Engine::Ref<Engine::UI::Text> _moneyAmountText;
    Engine::Ref<Engine::GameObject> _tick;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> _targetPoints;  // above, shown, above again

private:
    void Finish();

    std::deque<Game::Tasks::DailyTask*> _tasks;
    bool _isActive = false;
    bool subscribed = false;
};

}  // namespace Quillo::Scripts::UI
