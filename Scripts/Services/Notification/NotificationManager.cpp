/*
 * Replaces each reminder by one cycle: read the stored id, cancel that notification, send a new
 * one, store the id the service returns. Start registers the channel before the first cycle,
 * because both sends name it; a return to the foreground runs the cycle again. The settings store
 * is the only link between runs. The test notification stays outside the cycle: its id is logged
 * and shown but not stored, so no later start or resume replaces it.
 */
#include "Scripts/Services/Notification/NotificationManager.h"

#include <climits>
#include <fmt/format.h>

#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Notifications.h"
#include "Platform/Storage/Settings.h"

namespace Notification {

namespace Notes = Platform::Services::Notifications;

namespace {

// A stored 7 reads as 7 both times and is returned; a missing key reads as INT_MIN and then
// INT_MAX, which differ, so the result is nullopt. Even a stored INT_MIN comes back intact, since
// both reads then agree.
std::optional<int> StoredId(const char* key) {
    auto& settings = Platform::Storage::Settings::Instance();
    // Only an int: a value of another type reads as the default, so two different defaults tell.
    const int low = settings.GetInt(key, INT_MIN), high = settings.GetInt(key, INT_MAX);
    if (low != high) return std::nullopt;
    return low;
}

// No id removes the key instead of writing a marker number, so every int stays usable as an id.
void StoreId(const char* key, std::optional<int> id) {
    auto& settings = Platform::Storage::Settings::Instance();
    if (id)
        settings.SetInt(key, *id);
    else
        settings.DeleteKey(key);
    // Saved at once: if the id were lost with the process, the next run could not cancel the
    // notification it belongs to.
    settings.Save();
}

// The quotes are part of the text, which makes it a JSON string. Fields are padded with zeros:
// hour 7, minute 5, second 9 end it as T07:05:09. It carries no zone offset.
std::string LocalNowJson() {
    const auto t = Platform::Services::IWallClock::Current().LocalNow();
    return fmt::format("\"{:04}-{:02}-{:02}T{:02}:{:02}:{:02}\"", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

Platform::Services::WallTime Now() { return Platform::Services::IWallClock::Current().Now(); }

} // namespace

std::optional<int> NotificationManager::ScheduledRetentionNotifyId() { return StoredId(keyRetentionId); }
void NotificationManager::SetScheduledRetentionNotifyId(std::optional<int> id) { StoreId(keyRetentionId, id); }
std::optional<int> NotificationManager::ScheduledDailyNotifyId() { return StoredId(keyDailyId); }
void NotificationManager::SetScheduledDailyNotifyId(std::optional<int> id) { StoreId(keyDailyId, id); }

std::optional<std::string> NotificationManager::LastSession() {
    auto& settings = Platform::Storage::Settings::Instance();
    if (!settings.HasKey(keySession)) return std::nullopt;
    return settings.GetString(keySession);
}

void NotificationManager::Start() {
    Notes::INotificationService::Current().RegisterChannel(
        {channelID, "Zuzez Notify Channel", "Notifications", Notes::Importance::High});
    auto& settings = Platform::Storage::Settings::Instance();
    settings.SetString(keySession, LocalNowJson());
    settings.Save();
    // A start is a return to the game as much as a resume is: the engine starts unpaused, so no resume
    // follows it.
    RescheduleReminders();
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (paused) return; // going to the background schedules nothing
    RescheduleReminders();
}

void NotificationManager::RescheduleReminders() {
    RetentionNotificationOnExit();
    DailyNotificationTakeReward();
}

void NotificationManager::CancelPreviousIfExists(std::optional<int> previous) {
    if (previous) Notes::INotificationService::Current().Cancel(*previous);
}

void NotificationManager::RetentionNotificationOnExit() {
    // Cancel comes before the send, because storing the new id overwrites the only record of the
    // old one.
    CancelPreviousIfExists(ScheduledRetentionNotifyId());
    // Counted from this moment, so each return pushes it back and it fires only after a full delay
    // away. A delay of 1 day and 2 hours is 93600 seconds. The nullopt means no repeat.
    Notes::Notification n{retentionTitle, retentionText, Now() + std::chrono::seconds(retentionBackReminderDelay),
                          std::nullopt};
    SetScheduledRetentionNotifyId(Notes::INotificationService::Current().Send(n, channelID));
}

void NotificationManager::DailyNotificationTakeReward() {
    CancelPreviousIfExists(ScheduledDailyNotifyId());
    // The first one comes after the offset, the following ones at the repeat interval; both are
    // set separately in the scene.
    Notes::Notification n{dailyRewardTitle, dailyRewardText, Now() + std::chrono::seconds(offsetNotifyNextReward),
                          std::chrono::seconds(repeatNotifyNextReward)};
    SetScheduledDailyNotifyId(Notes::INotificationService::Current().Send(n, channelID));
}

int NotificationManager::TestNotification() {
    Notes::Notification n{"Test Zuzez", "It works!", Now() + std::chrono::seconds(20), std::nullopt};
    const int id = Notes::INotificationService::Current().Send(n, channelID);
    Platform::Debug::Log(fmt::format("Id of notification {0}", id));
    return id;
}

void NotifyTestButton::Awake() {
    manager = Platform::RefOf(Platform::Engine::Current().GetScene().FindComponent<NotificationManager>(true));
    if (auto* b = button.Get()) click = b->OnClick().Subscribe([this] { OnClick(); });
}

void NotifyTestButton::OnClick() {
    try {
        const int id = manager->TestNotification();
        if (auto* t = text.Get()) t->text = fmt::format("Code {0}", id);
    } catch (const std::exception& e) {
        Platform::Debug::LogException(std::current_exception());
        if (auto* t = text.Get()) t->text = e.what();
        throw;
    }
}

} // namespace Notification
