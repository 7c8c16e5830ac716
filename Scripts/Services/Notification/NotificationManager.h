#pragma once
// Keeps two reminders scheduled with the local notifications: come back to the game, and take the daily
// reward. Both are replaced at every start and each time the app returns to the foreground; their ids are
// stored, so each exists at most once, also across runs.
#include <optional>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Services/WallClock.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/Services/Notification/TimeOffset.h"

namespace Notification {

class NotificationManager final : public Platform::Component {
public:
    static constexpr const char* channelID = "channel_zuzez_id";
    static constexpr const char* keySession = "last_session_notify";
    static constexpr const char* keyDailyId = "daily_notify";
    static constexpr const char* keyRetentionId = "retention_notify";

    // Set in the scene.
    TimeOffset retentionBackReminderDelay;
    TimeOffset offsetNotifyNextReward;
    TimeOffset repeatNotifyNextReward;
    std::string retentionTitle = "Возвращайся в игру!";
    std::string retentionText = "Игроки тебя ждут";
    std::string dailyRewardTitle = "Ежедневная награда";
    std::string dailyRewardText = "Получи свой приз";

    // An id stored under another type reads as none.
    static std::optional<int> ScheduledRetentionNotifyId();
    static void SetScheduledRetentionNotifyId(std::optional<int> id);
    static std::optional<int> ScheduledDailyNotifyId();
    static void SetScheduledDailyNotifyId(std::optional<int> id);
    // The local time of the last start, as JSON text; nothing reads it.
    static std::optional<std::string> LastSession();

    void RetentionNotificationOnExit();
    void DailyNotificationTakeReward();
    static void CancelPreviousIfExists(std::optional<int> previous);
    // Developer: a test notification 20 seconds from now; its id.
    int TestNotification();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    // Both reminders replaced, come-back first: at every start and every return to the foreground.
    void RescheduleReminders();
};

// Developer control: sends a test notification and shows its id.
class NotifyTestButton final : public Platform::Component {
public:
    NotifyTestButton(Platform::UI::Button* button, Platform::UI::Text* text)
        : button(Platform::RefOf(button)), text(Platform::RefOf(text)) {}

    Platform::Ref<Platform::UI::Button> button;
    Platform::Ref<Platform::UI::Text> text;

    // Runs the test notification; a failure shows its message and goes on to the caller.
    void OnClick();

protected:
    void Awake() override;

private:
    Platform::Ref<NotificationManager> manager;
    System::Subscription click;
};

} // namespace Notification
