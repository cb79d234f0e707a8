/*
 * Shows the daily tasks in three separate places: a list built once and refreshed each time it is
 * enabled, a badge that follows an event of DailyTasksManager, and a pop-up that plays completions
 * one after another. The rows and the pop-up's queue hold plain pointers to tasks they do not own,
 * so a task must outlive both. The badge and the pop-up subscribe in Awake and unsubscribe in
 * OnDestroy, as the events are static and outlive them.
 */
#include "ui/tasks/DailyTaskPanels.h"
#include "game/data/GameSounds.h"

#include "framework/audio/AudioManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/managers/GameDataManager.h"
#include "game/tasks/DailyTasksManager.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

#include <cctype>
#include <string>

namespace Quillo::Scripts::UI {

namespace {
using Game::Managers::GameDataManager;
using Game::Tasks::DailyTask;
using Game::Tasks::DailyTasksManager;
using Vantor::Scripts::Systems::Audio::AudioManager;
using Vantor::Scripts::Systems::Vibration::HapticTypes;
using Vantor::Scripts::Systems::Vibration::VibrationManager;

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative values, which a plain char can hold in non-ASCII text.
std::string Upper(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

// ---- row ------------------------------------------------------------------------------------

namespace {
// The row's badge takes the colour of its family of tasks, so the day's three read apart
// at a glance: levels green, money gold, roping orange, kills red, the boss purple, skins
// violet.
Engine::Color FamilyColour(Game::Tasks::DailyTaskType type) {
    using T = Game::Tasks::DailyTaskType;
    // Scales 0 to 255 channels to the 0 to 1 of Color: 0x35 is 53, giving about 0.21.
    auto rgb = [](int r, int g, int b) { return Engine::Color(r / 255.f, g / 255.f, b / 255.f, 1); };
    switch (type) {
        case T::CompleteLevel:
        case T::CompleteLocation: return rgb(0x35, 0xc2, 0x6b);
        case T::EarnMoney: return rgb(0xe8, 0xa3, 0x17);
        case T::InteractWithBarrel:
        case T::InteractWithBox:
        case T::InteractWithEnemy: return rgb(0xff, 0x8a, 0x1c);
        case T::KillBoss: return rgb(0x8e, 0x5c, 0xf0);
        case T::UnlockSkin: return rgb(0xc8, 0x6b, 0xff);
        default: return rgb(0xf0, 0x4e, 0x4e);  // the kills
    }
}

// The path is looked up relative to root. A missing child, or one with no Image, is skipped, so a
// row template may leave out parts of the badge.
void Paint(Engine::Transform* root, const char* path, const Engine::Color& c) {
    Engine::Transform* t = root ? root->Find(path) : nullptr;
    if (auto* image = t ? t->gameObject()->GetComponent<Engine::UI::Image>() : nullptr) image->SetColor(c);
}
}  // namespace

void TaskInfoPanel::Initialize(DailyTask* t) {
    task = t;
    UpdatePanel();
}

void TaskInfoPanel::UpdatePanel() {
    if (!task) return;
    if (_descriptionText) {
        _descriptionText->SetText(Upper(task->Description()));
        // Only the alpha is replaced, so the text keeps its template colour: half opaque when
        // done, and fully opaque again if the row is later given an unfinished task.
        Engine::Color c = _descriptionText->color();
        c.a = task->Completed() ? 0.5f : 1.f;
        _descriptionText->SetColor(c);
    }
    if (_moneyAmountText) _moneyAmountText->SetText(std::to_string(task->MoneyReward()));
    if (_tick) _tick->SetActive(task->Completed());
    // A done task's badge goes grey with its text (solid colours: the badge's circles are
    // stacked, and see-through ones would show through each other).
    const Engine::Color badge = task->Completed() ? Engine::Color(0.30f, 0.33f, 0.41f, 1) : FamilyColour(task->DailyTaskType());
    const Engine::Color light = task->Completed() ? Engine::Color(0.60f, 0.64f, 0.71f, 1) : Engine::Color::White();
    Paint(transform(), "Icon", badge);
    Paint(transform(), "Icon/Inner", badge);
    Paint(transform(), "Icon/Ring", light);
    Paint(transform(), "Icon/Dot", light);
}

// ---- list panel -----------------------------------------------------------------------------------

void DailyTasksPanel::Awake() {
    // Runs before Initialize because the rows are made from the active task types as they stand
    // after this call.
    DailyTasksManager::CheckTasks();
    Initialize();
    // The panel starts closed. Activating its object later brings OnEnable, which refreshes the
    // existing rows without building new ones.
    gameObject()->SetActive(false);
}

void DailyTasksPanel::OnEnable() {
    if (initialized) UpdatePanel();
}

void DailyTasksPanel::Initialize() {
    // Set before the template check, so a panel without a template still counts as initialized and
    // simply refreshes an empty list.
    initialized = true;
    _taskInfoPanels.clear();
    if (!_taskInfoPanel) {
        Engine::Log::Error("DailyTasksPanel: no row template is set");
        return;
    }
    Engine::Transform* parent = _root ? _root.get() : transform();
    for (auto type : DailyTasksManager::ActiveTasksTypes()) {
        DailyTask* task = DailyTasksManager::Task(type);
        if (!task) continue;
        Engine::GameObject* row = Engine::Instantiate(*_taskInfoPanel, parent);
        auto* panel = row ? row->GetComponent<TaskInfoPanel>() : nullptr;
        if (!panel) {
            Engine::Log::Error("DailyTasksPanel: the row template has no TaskInfoPanel");
            continue;
        }
        // The offset uses the number of rows already added, so a skipped task leaves no gap. With
        // a spacing of 160 the rows sit at y 0, -160 and -320.
        if (auto* r = row->GetComponent<Engine::UI::RectTransform>())
            r->SetAnchoredPosition({0, -rowSpacing * static_cast<float>(_taskInfoPanels.size())});
        panel->Initialize(task);
        _taskInfoPanels.emplace_back(panel);
    }
}

void DailyTasksPanel::UpdatePanel() {
    for (auto& row : _taskInfoPanels)
        if (row) row->UpdatePanel();
}

// The indicator is deactivated on closing the list, not on opening it.
void DailyTasksPanel::OnCloseButtonClick() {
    VibrationManager::Vibrate(HapticTypes::LightImpact);
    AudioManager::PlaySfx(Quillo::Scripts::Game::Data::GameSounds::ButtonAudio, 1);
    DailyTasksManager::DeactivateNotificationIndicator();
    gameObject()->SetActive(false);
    if (_mainScreen) _mainScreen->SetActive(true);
}

// ---- badge ----------------------------------------------------------------------------------

void DailyTaskNotificationIndicator::Awake() {
    DailyTasksManager::OnNotificationIndicatorStateUpdate.Add(this, &DailyTaskNotificationIndicator::CheckNotification);
    subscribed = true;
    // The event reports only later changes, so the badge reads the present state once here.
    CheckNotification();
}

void DailyTaskNotificationIndicator::OnDestroy() {
    // Without the removal the static event would go on calling a destroyed badge. The flag covers
    // an object destroyed before its Awake ran.
    if (subscribed) DailyTasksManager::OnNotificationIndicatorStateUpdate.Remove(this, &DailyTaskNotificationIndicator::CheckNotification);
    subscribed = false;
}

void DailyTaskNotificationIndicator::CheckNotification() {
    if (_notification) _notification->SetActive(DailyTasksManager::CanShowNotification());
}

// ---- completion pop-up ---------------------------------------------------------------------------

void DailyTaskNotificationPanel::Awake() {
    DailyTask::ShowTaskNotificationAction.Add(this, &DailyTaskNotificationPanel::AddNotification);
    subscribed = true;
    if (_tick) _tick->SetActive(false);
    if (_popup) _popup->gameObject()->SetActive(false);
}

void DailyTaskNotificationPanel::OnDestroy() {
    if (subscribed) DailyTask::ShowTaskNotificationAction.Remove(this, &DailyTaskNotificationPanel::AddNotification);
    subscribed = false;
}

// The task joins the back of the queue and is shown at once if the pop-up is idle. A task reported
// twice is shown twice.
void DailyTaskNotificationPanel::AddNotification(DailyTask* task) {
    if (!task) return;
    _tasks.push_back(task);
    CheckNotification();
}

void DailyTaskNotificationPanel::CheckNotification() {
    if (!_isActive && !_tasks.empty()) ShowNotification();
}

// Needs a non-empty queue, which CheckNotification ensures. The task stays at the front while it
// is on show, so Queued counts it too, and Finish removes it.
void DailyTaskNotificationPanel::ShowNotification() {
    _isActive = true;
    const DailyTask* task = _tasks.front();
    if (_descriptionText) _descriptionText->SetText(Upper(task->Description()));
    if (_moneyAmountText) _moneyAmountText->SetText(std::to_string(task->MoneyReward()));
    // The tick is still on from the previous task, and must stay hidden until the pop-up has slid
    // in.
    if (_tick) _tick->SetActive(false);
    if (!_popup || _targetPoints.size() < 3 || !_targetPoints[0] || !_targetPoints[1] || !_targetPoints[2]) {
        Engine::Log::Error("DailyTaskNotificationPanel: the pop-up or its three target points are not set");
        // Finish drops this task and clears _isActive; returning without it would block the queue
        // for good. Any tasks still waiting take the same path, with one error logged for each.
        Finish();
        return;
    }
    Engine::UI::RectTransform* popup = _popup.get();
    popup->gameObject()->SetActive(true);
    // An earlier move still running would pull the pop-up away from the start point set next.
    Engine::Tweens::Kill(popup);
    popup->SetAnchoredPosition(_targetPoints[0]->anchoredPosition());
    // The tweens can outlast the panel, so both callbacks hold a Ref and test it before touching
    // any member.
    Engine::Ref<DailyTaskNotificationPanel> self(this);
    Engine::UI::UiTweens::AnchorPos(popup, _targetPoints[1]->anchoredPosition(), MoveSeconds)
        .SetEase(Engine::Ease::InOutSine)
        .OnComplete([self] {
            if (!self) return;
            if (self->_tick) {
                Engine::Transform* t = self->_tick->transform();
                self->_tick->SetActive(true);
                // The tick grows from nothing, overshoots and settles within 0.4 s, inside the
                // one-second rest.
                t->SetLocalScale(Engine::Vector3(0));
                Engine::Tweens::Scale(t, 1.f, TickSeconds).SetEase(Engine::Ease::OutBack, 3.f);
            }
            if (!self->_popup) return;
            // Created on arrival, but its delay holds the pop-up in place first. One task takes
            // 0.5 s in, 1 s at rest and 0.5 s out, 2 s in all.
            Engine::UI::UiTweens::AnchorPos(self->_popup.get(), self->_targetPoints[2]->anchoredPosition(), MoveSeconds)
                .SetEase(Engine::Ease::InOutSine)
                .SetDelay(RestSeconds)
                .OnComplete([self] {
                    if (self) self->Finish();
                });
        });
}

// The order matters: the shown task is popped and _isActive cleared before CheckNotification, or
// the same task would play again or the next would never start. With A and B queued, A is removed
// here and B begins at once; with an empty queue the pop-up stays hidden.
void DailyTaskNotificationPanel::Finish() {
    if (_popup) _popup->gameObject()->SetActive(false);
    if (!_tasks.empty()) _tasks.pop_front();
    _isActive = false;
    CheckNotification();
}

}  // namespace Quillo::Scripts::UI
