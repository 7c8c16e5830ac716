/*
 * Checks the scheduling of the game's two reminders against a recording service, and the service
 * that keeps pending notifications in the settings against a wall clock moved by hand. At its
 * start and at each return from pause the manager cancels the ids it stored before, sends a
 * come-back and a daily reminder and stores their new ids. The wall clock and the engine's time
 * move separately: advancing the clock makes an entry due, and stepping the engine lets the
 * service notice it, so the delivery tests need both, in that order.
 */
#include <gtest/gtest.h>

#include "Platform/Services/Notifications.h"
#include "Platform/Storage/Settings.h"
#include "Scripts/Services/Notification/NotificationManager.h"
#include "TestSupport/EngineFixture.h"

namespace {

using namespace Platform::Services::Notifications;
using ::Notification::NotificationManager;
using namespace std::chrono_literals;
using Note = Platform::Services::Notifications::Notification;

class NotificationTest : public TestSupport::EngineFixture {
protected:
    // Both are installed before a test adds its manager, so the manager reads this clock and sends
    // to this recorder.
    NotificationTest() {
        Platform::Services::IWallClock::SetCurrent(clock);
        INotificationService::SetCurrent(service);
    }
    NotificationManager& Manager() {
        auto& m = root->CreateChild("Notifications").AddComponent<NotificationManager>();
        // The four numbers are days, hours, minutes and seconds: {1, 2, 0, 0} is 26 h, {0, 20, 0,
        // 0} is 20 h and {1, 0, 0, 0} is 24 h. They are set before the first frame, which is when
        // the manager schedules with them.
        m.retentionBackReminderDelay = {1, 2, 0, 0};
        m.offsetNotifyNextReward = {0, 20, 0, 0};
        m.repeatNotifyNextReward = {1, 0, 0, 0};
        return m;
    }
    // Leaving and returning with no frame in between; the second call is the one that schedules.
    void Resume() {
        Engine().SetPaused(true);
        Engine().SetPaused(false);
    }
    std::shared_ptr<Platform::Services::ManualWallClock> clock = std::make_shared<Platform::Services::ManualWallClock>(
        Platform::Services::ManualWallClock::At(2026, 12, 27, 18, 0, 0));
    std::shared_ptr<RecordingNotificationService> service = std::make_shared<RecordingNotificationService>();
};

TEST_F(NotificationTest, AStartRegistersTheChannelAndSchedulesBothRemindersOnce) {
    NotificationManager::SetScheduledRetentionNotifyId(40); // left by the previous run
    Manager();
    StepFrames(1);
    ASSERT_EQ(service->channels.size(), 1u);
    EXPECT_EQ(service->channels[0],
              (Channel{"channel_zuzez_id", "Zuzez Notify Channel", "Notifications", Importance::High}));
    // The quotation marks are part of the stored text, so whoever reads the value has to allow for
    // them.
    EXPECT_EQ(NotificationManager::LastSession(), std::optional<std::string>("\"2026-12-27T18:00:00\""));
    ASSERT_EQ(service->sent.size(), 2u);
    const auto now = clock->Now();
    EXPECT_EQ(service->sent[0].notification,
              (Note{"Возвращайся в игру!", "Игроки тебя ждут", now + 26h, std::nullopt}));
    EXPECT_EQ(service->sent[1].notification,
              (Note{"Ежедневная награда", "Получи свой приз", now + 20h, std::chrono::seconds(24h)}));
    EXPECT_EQ(service->sent[0].channelId, "channel_zuzez_id");
    EXPECT_EQ(service->sent[1].channelId, "channel_zuzez_id");
    EXPECT_EQ(service->cancelled, std::vector<int>{40}); // no daily id stored: only the come-back one
    // The recorder hands out ids in sending order, so the come-back reminder gets 1 and the daily
    // one 2.
    EXPECT_EQ(NotificationManager::ScheduledRetentionNotifyId(), 1);
    EXPECT_EQ(NotificationManager::ScheduledDailyNotifyId(), 2);
    StepFrames(30); // later frames schedule nothing more
    EXPECT_EQ(service->sent.size(), 2u);
}

TEST_F(NotificationTest, EachResumeReplacesBothReminders) {
    Manager();
    StepFrames(1);
    // Both fire times count from 21:00 now: the come-back reminder moves to 23:00 of the next day
    // and the daily one to 17:00.
    clock->Advance(3h);
    Resume();
    ASSERT_EQ(service->sent.size(), 4u);
    // These are the ids stored at the start. The recorder keeps cancelled notifications in its
    // sent list, which is why that list has grown to four.
    EXPECT_EQ(service->cancelled, (std::vector<int>{1, 2}));
    EXPECT_EQ(service->sent[2].notification.fireTime, clock->Now() + 26h); // from the latest return
    EXPECT_EQ(service->sent[3].notification.fireTime, clock->Now() + 20h);
    EXPECT_EQ(NotificationManager::ScheduledRetentionNotifyId(), 3);
    EXPECT_EQ(NotificationManager::ScheduledDailyNotifyId(), 4);
    Engine().SetPaused(true); // going away schedules nothing
    EXPECT_EQ(service->sent.size(), 4u);
}

TEST_F(NotificationTest, StoredIdOfAnotherTypeReadsAsAbsent) {
    auto& settings = Platform::Storage::Settings::Instance();
    // A value of another type is not converted: the text "7" does not become 7, nor 3.5 become 3.
    settings.SetString("daily_notify", "7");
    settings.SetFloat("retention_notify", 3.5f);
    EXPECT_EQ(NotificationManager::ScheduledDailyNotifyId(), std::nullopt);
    EXPECT_EQ(NotificationManager::ScheduledRetentionNotifyId(), std::nullopt);
    // Zero is a real id, distinct from an absent one; storing nullopt removes the key itself.
    settings.SetInt("daily_notify", 0);
    EXPECT_EQ(NotificationManager::ScheduledDailyNotifyId(), 0);
    NotificationManager::SetScheduledDailyNotifyId(std::nullopt);
    EXPECT_FALSE(settings.HasKey("daily_notify"));
}

TEST_F(NotificationTest, TestNotificationFiresInTwentySecondsAndLogsItsId) {
    // No frame is stepped in this test, so the manager has not sent its reminders and the first
    // entry of the sent list is the test notification.
    service->nextId = 41;
    EXPECT_EQ(Manager().TestNotification(), 41);
    EXPECT_EQ(service->sent[0].notification, (Note{"Test Zuzez", "It works!", clock->Now() + 20s, std::nullopt}));
    EXPECT_EQ(log.Lines(Platform::LogLevel::Info).back(), "Id of notification 41");
}

// With the recorder taken away, the manager's reminders go to the store in the settings, where a
// newly made StoredNotificationService finds them.
class StoredNotificationsTest : public NotificationTest {
protected:
    StoredNotificationsTest() { INotificationService::SetCurrent(nullptr); }
};

TEST_F(StoredNotificationsTest, DueEntriesAreDeliveredWhileTheGameRunsAndRepeat) {
    StoredNotificationService stored;
    std::vector<int> delivered;
    auto sub =
        stored.Delivered().Subscribe([&](const StoredNotificationService::Pending& p) { delivered.push_back(p.id); });
    const int once = stored.Send({"Раз", "один", clock->Now() + 30s, std::nullopt}, "c");
    const int daily = stored.Send({"Каждый", "день", clock->Now() + 60s, std::chrono::seconds(24h)}, "c");
    // One second short of the first entry's time, so nothing may arrive; two more seconds make 31
    // s, past the first entry at 30 s but not the second at 60 s.
    clock->Advance(29s);
    StepSeconds(29, 0.5);
    EXPECT_TRUE(delivered.empty());
    clock->Advance(2s);
    StepSeconds(2, 0.5);
    EXPECT_EQ(delivered, std::vector<int>{once});
    // The clock now stands 48 h and 61 s after the start. The daily entry was due at 60 s, at 24 h
    // 60 s and at 48 h 60 s, yet the three missed times give one delivery.
    clock->Advance(30s + 48h); // a long absence delivers the repeating one once
    StepSeconds(61, 0.5);
    EXPECT_EQ(delivered, (std::vector<int>{once, daily}));
    ASSERT_EQ(stored.PendingNotifications().size(), 1u);
    // The single entry goes away with its delivery, while the repeating one stays with its time
    // moved past the present, here to 72 h 60 s after the start.
    EXPECT_GT(stored.PendingNotifications()[0].notification.fireTime, clock->Now());
    auto lines = log.Lines(Platform::LogLevel::Info);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Notification " + std::to_string(once) + ": Раз - один"),
              lines.end());
}

// The timer's work holds only the service: a service gone before it is due takes its wait with it.
TEST_F(StoredNotificationsTest, AServiceGoneBeforeItsTimerLeavesNoWaitBehind) {
    // The engine may have waits of its own, so the checks compare with this count rather than with
    // zero.
    const auto waits = Engine().PendingWaits();
    {
        StoredNotificationService stored;
        stored.Send({"Раз", "один", clock->Now() + 30s, std::nullopt}, "c");
        EXPECT_EQ(Engine().PendingWaits(), waits + 1);
    }
    EXPECT_EQ(Engine().PendingWaits(), waits);
    // Passing the due time as well would bring out a callback that still pointed at the destroyed
    // service.
    clock->Advance(31s);
    StepSeconds(31, 0.5);
    EXPECT_EQ(Engine().PendingWaits(), waits);
}

// Times read back from the store are range-checked: one out of range (or of the wrong kind) is dropped with a
// warning and the rest are kept; none overflows the clock's arithmetic, fires at once or repeats every frame.
TEST_F(StoredNotificationsTest, StoredTimesOutOfRangeAreDroppedWithAWarning) {
    // Stored fire times are whole seconds since the clock's epoch and repeats are seconds too, so
    // 86400 is one day.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(clock->Now().time_since_epoch()).count();
    const std::string good =
        R"({"id":1,"channel":"c","title":"t","text":"x","fire":)" + std::to_string(now + 30) + R"(,"repeat":86400})";
    const std::string bad[] = {
        R"({"id":2,"fire":9223372036854775807})",                                         // far future
        R"({"id":3,"fire":18446744073709551615})",                                        // past int64
        R"({"id":4,"fire":-9223372036854775807})",                                        // far past
        R"({"id":5,"fire":1e300})",                                                       // not an integer
        R"({"id":6,"fire":"soon"})",                                                      // not a number
        R"({"id":7,"fire":)" + std::to_string(now) + R"(,"repeat":9223372036854775807})", // huge repeat
        R"({"id":8,"fire":)" + std::to_string(now) + R"(,"repeat":-5})",                  // negative repeat
        R"({"id":9})",                                                                    // no fire time
    };
    for (const auto& b : bad) {
        // Overwriting the whole list gives each case the same start. The good entry shares the
        // list with the bad one, so a reader that threw away the list for one bad entry would
        // leave nothing pending.
        Platform::Storage::Settings::Instance().SetString(StoredNotificationService::PendingKey,
                                                          "[" + good + "," + b + "]");
        // The capture is opened before the service is made, so that warnings given while it loads
        // are counted.
        Platform::ScopedLogCapture warnings;
        StoredNotificationService stored;
        ASSERT_EQ(stored.PendingNotifications().size(), 1u) << b;
        EXPECT_EQ(stored.PendingNotifications()[0].id, 1) << b;
        EXPECT_EQ(warnings.Lines(Platform::LogLevel::Warning).size(), 1u) << b;
        EXPECT_EQ(StoredNotificationService().PendingNotifications().size(), 1u) << b; // the dropped one is gone

        int delivered = 0;
        auto sub = stored.Delivered().Subscribe([&](const StoredNotificationService::Pending&) { ++delivered; });
        // The wall clock stands still here, so the good entry is not due yet. Entries 7 and 8
        // carry the present as their fire time and would be delivered now if they had been kept.
        StepSeconds(8, 0.5);
        EXPECT_EQ(delivered, 0) << b;
        clock->Advance(31s);
        StepSeconds(61, 0.5);
        EXPECT_EQ(delivered, 1) << b;
        // The good entry's fire time was worked out once, before the loop. Without this step back
        // the next case would begin with it already due.
        clock->Advance(-31s);
    }
}

TEST_F(StoredNotificationsTest, ARestartCancelsThePreviousRunsReminders) {
    {
        Manager();
        StepFrames(1);
        // The resume replaces what the start scheduled, so two reminders are pending below rather
        // than four.
        Resume();
        EXPECT_EQ(StoredNotificationService().PendingNotifications().size(), 2u);
    }
    const auto firstIds =
        std::pair(NotificationManager::ScheduledRetentionNotifyId(), NotificationManager::ScheduledDailyNotifyId());
    // A new run: a new engine on the same settings.
    engine.reset();
    engine.emplace();
    // The old root went with the old engine's scene, so it has to be pointed at a new object
    // before a component is added through it.
    root = &engine->GetScene().CreateObject("Main");
    Platform::Services::IWallClock::SetCurrent(clock);
    // The delays are left at their defaults because the checks below look at ids, not times.
    root->AddComponent<NotificationManager>();
    StepFrames(1); // the start alone replaces them
    StoredNotificationService reread;
    auto pending = reread.PendingNotifications();
    ASSERT_EQ(pending.size(), 2u);
    for (const auto& p : pending) {
        EXPECT_NE(p.id, *firstIds.first);
        EXPECT_NE(p.id, *firstIds.second);
    }
}

} // namespace
