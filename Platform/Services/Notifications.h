#pragma once
// The phone's local notifications on the desktop: channels, notifications sent with a fire time (and an
// optional repeat), cancelled by id. No desktop notification daemon is needed: pending entries are kept in
// the settings store, so a later run can still cancel them, and while the game runs a due entry writes a
// log line and raises Delivered (the app may show it as a toast). Ids stay unique across runs.
// RecordingNotificationService is the tests' fake.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/System/Event.h"
#include "Platform/Services/WallClock.h"

namespace Platform {
class Engine;
}

namespace Platform::Services::Notifications {

enum class Importance { Low, Default, High };

struct Channel {
    std::string id, name, description;
    Importance importance = Importance::Default;
    bool operator==(const Channel&) const = default;
};

struct Notification {
    std::string title, text;
    WallTime fireTime{};
    std::optional<std::chrono::seconds> repeatInterval; // a repeating one fires again every interval
    bool operator==(const Notification&) const = default;
};

class INotificationService {
public:
    virtual ~INotificationService() = default;
    virtual void RegisterChannel(const Channel& channel) = 0;
    // The new notification's id.
    virtual int Send(const Notification& notification, const std::string& channelId) = 0;
    // An unknown id is ignored.
    virtual void Cancel(int id) = 0;

    // The service of the running engine (the stored one unless replaced); null restores it.
    static INotificationService& Current();
    static void SetCurrent(std::shared_ptr<INotificationService> service);
};

// Keeps pending notifications in the settings store and delivers them on the main thread while the engine
// runs, by the wall clock. Saves the store after each change.
class StoredNotificationService final : public INotificationService {
public:
    static constexpr const char* PendingKey = "notifications.pending";
    static constexpr const char* NextIdKey = "notifications.next_id";

    StoredNotificationService();
    ~StoredNotificationService() override;

    void RegisterChannel(const Channel& channel) override;
    int Send(const Notification& notification, const std::string& channelId) override;
    void Cancel(int id) override;

    struct Pending {
        int id = 0;
        std::string channelId;
        Notification notification;
    };
    std::vector<Pending> PendingNotifications() const;
    // Raised for each delivery, with the notification as sent.
    System::Event<void(const Pending&)>& Delivered() noexcept { return delivered; }
    // Delivers what is due now (also run by a timer set for the next fire time).
    void DeliverDue();

private:
    void Load();
    void Store();
    void ArmTimer();

    std::map<std::string, Channel> channels;
    std::vector<Pending> pending;
    System::Event<void(const Pending&)> delivered;
    std::uint64_t timer = 0;
    bool timerArmed = false;
    // The engine the timer waits in, until it shuts down: the destructor cancels the timer there, so the
    // timer's work holds only this service (small enough for the work's own storage: re-arming it each
    // minute allocates nothing).
    Engine* timerEngine = nullptr;
    System::Subscription timerEngineGone;
};

// Records every call; ids count from `nextId`.
class RecordingNotificationService final : public INotificationService {
public:
    struct Sent {
        int id;
        std::string channelId;
        Notification notification;
    };
    void RegisterChannel(const Channel& channel) override { channels.push_back(channel); }
    int Send(const Notification& notification, const std::string& channelId) override {
        sent.push_back({nextId, channelId, notification});
        return nextId++;
    }
    void Cancel(int id) override { cancelled.push_back(id); }

    int nextId = 1;
    std::vector<Channel> channels;
    std::vector<Sent> sent;
    std::vector<int> cancelled;
};

} // namespace Platform::Services::Notifications
