/*
 * Plans reminders when the app goes offline and drops the plan when it returns.
 * CalculateNotifications chooses a text for each time slot, and PushNotification turns the slot
 * into a delay, stores the reminder and hands it to the framework's scheduler. The stored list
 * doubles as the guard against planning twice, so it has to be cleared before a new plan can be
 * made. Every slot gets the same extra delay, which keeps their spacing intact.
 */
#include "game/notifications/GameNotificationsManager.h"

#include "framework/bus/PubSubManager.h"
#include "framework/offline/OfflineManager.h"
#include "game/events/BusEvents.h"
#include "game/managers/GameDataManager.h"
#include "game/notifications/EmojiManager.h"
#include "platform/core/Log.h"

namespace Quillo::Scripts::Game::Notifications {

namespace {
using Managers::GameDataManager;
using Vantor::Scripts::Systems::Notifications::LocalNotificationsManager;
using Vantor::Scripts::Systems::Offline::OfflineManager;
using Vantor::Scripts::Systems::PubSub::PubSubManager;

// Today's date at the target's clock time, plus its day offset.
Engine::DateTime FireTime(const TimeTarget& t) {
    const auto c = Engine::Clock::Now().ToCivil();
    // The offset is added after the date is built, so a plan made on the 31st never needs a day
    // number past the month's end.
    return Engine::DateTime::FromCivil(c.year, c.month, c.day, t.hours, t.minutes).AddDays(t.days);
}
}  // namespace

void GameNotificationsManager::Initialize() {
    OfflineManager::OnGoToOffline.Add(&GameNotificationsManager::CalculateNotifications);
    OfflineManager::OnReturnToOnline.Add(&GameNotificationsManager::ClearNotifications);
    // The console's toggle is a game record, so the game hands it to the framework.
    PubSubManager::RegisterListener<Events::ActivateNotificationsDebug>(&LocalNotificationsManager::ActivateNotificationsDebug);
}

void GameNotificationsManager::ResetStatics() { notifications.clear(); }

// Compares the first slot's time today with the minimum lead. At 21:00 the 19:20 slot is 6000
// seconds past, so the lead is negative and a day is added. The day applies to the whole plan, so
// the second slot moves from tomorrow to the day after as well.
double GameNotificationsManager::CalculateExtraTime() {
    const double lead = Engine::SecondsBetween(FireTime(TimesForNotifications[0]), Engine::Clock::Now());
    return lead < LocalNotificationsManager::MinAcceptedFirstNotificationDelayInSeconds ? 86400.0 : 0.0;
}

void GameNotificationsManager::CalculateNotifications() {
    // A second offline signal without a return in between keeps the existing plan.
    if (!notifications.empty()) return;
    const Data::NotificationsData* data = GameDataManager::NotificationsData;
    // The generic texts are indexed up to the number of default emojis, so a shorter list would be
    // read past its end.
    if (!data || data->defaultNotifications.size() < EmojiManager::DefaultEmojis.size()) {
        Engine::Log::Error("GameNotificationsManager: \"Notifications Data\" is missing or holds fewer than 4 generic texts; no reminder is scheduled");
        return;
    }
    LocalNotificationsManager::Batch together;  // one write of the device's schedule for the week
    const double extra = CalculateExtraTime();
    const int level = GameDataManager::CurrentLevel();
    const int enemyTarget = GameDataManager::TargetLevelForSpecialEnemySkin();
    const int ropeTarget = GameDataManager::TargetLevelForSpecialRopeSkin();

    const Data::NotificationData* situational = nullptr;
    std::string emoji;
    // The last digit of the level picks the candidate text, and the skin cases also need the
    // target to match. With an enemy skin target of 15, level 14 matches through level + 1 and
    // level 15 directly; level 24 gets no situational text.
    switch (level % 10) {
        case 0: situational = &data->bossNotification, emoji = EmojiManager::RobotEmoji; break;
        case 4: if (level + 1 == enemyTarget) situational = &data->enemySkinNotification, emoji = EmojiManager::ChipsEmoji; break;
        case 5: if (level == enemyTarget) situational = &data->enemySkinNotification, emoji = EmojiManager::ChipsEmoji; break;
        case 6: if (level + 1 == ropeTarget) situational = &data->specialRopeNotification, emoji = EmojiManager::BlownEmoji; break;
        case 7: if (level == ropeTarget) situational = &data->specialRopeNotification, emoji = EmojiManager::BlownEmoji; break;
        default: break;
    }

    std::optional<NotificationData> repeated;
    std::size_t slot = 0;
    if (situational) {
        repeated = NotificationData{situational->title, situational->body + " " + emoji + "!!!"};
        PushNotification(repeated->Tile, repeated->Body, TimesForNotifications[slot++], extra);
    }
    // The shop text takes the next free slot, and becomes the repeated one only if no situational
    // text was chosen.
    if (GameDataManager::CheckNotificationForShop()) {
        const auto& shop = data->unlockNewSkinNotification;
        NotificationData text{shop.title, shop.body + " " + EmojiManager::HearEyesEmoji + "!!!"};
        if (!repeated) repeated = text;
        PushNotification(text.Tile, text.Body, TimesForNotifications[slot++], extra);
    }
    // With a text to repeat, generic and repeated ones alternate. If only slot 0 is taken, slots
    // 1, 3 and 5 get generic texts 0, 1 and 2, and slots 2, 4 and 6 the repeated one. With nothing
    // to repeat, the seven slots get generic texts 0, 1, 2, 3, 0, 1, 2.
    int counter = 0, generic = -1;
    for (; slot < TimesForNotifications.size(); ++slot) {
        ++counter;
        if (repeated && counter >= 2) {
            PushNotification(repeated->Tile, repeated->Body, TimesForNotifications[slot], extra);
            counter = 0;
            continue;
        }
        generic = (generic + 1) % static_cast<int>(EmojiManager::DefaultEmojis.size());
        const auto& text = data->defaultNotifications[static_cast<std::size_t>(generic)];
        PushNotification(text.title, text.body + " " + EmojiManager::DefaultEmojis[static_cast<std::size_t>(generic)] + "!!!",
                         TimesForNotifications[slot], extra);
    }
}

void GameNotificationsManager::PushNotification(const std::string& title, const std::string& body, const TimeTarget& target,
                                                double extraTime) {
    Notification n;
    n.title = title;
    n.body = body;
    // The scheduler is given a delay in seconds from now, not a date, so the slot's clock time is
    // converted here.
    n.firstDisplayDelay = Engine::SecondsBetween(FireTime(target), Engine::Clock::Now()) + extraTime;
    notifications.push_back(n);
    LocalNotificationsManager::ScheduleNotification(notifications.back());
}

// Emptying the list is also what allows CalculateNotifications to plan again.
void GameNotificationsManager::ClearNotifications() { notifications.clear(); }

}  // namespace Quillo::Scripts::Game::Notifications
