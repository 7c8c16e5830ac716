/*
 * Holds the pending notifications in memory, saves the whole list as JSON text in the settings,
 * and keeps one engine timer for the earliest fire time. Construction loads the saved list. Send
 * and Cancel change it, then store it and arm the timer again. The timer runs DeliverDue, which
 * moves repeating entries on, removes the others, saves, raises the event and re-arms. The
 * settings, the wall clock and the current engine are looked up at each use, so a replaced clock
 * or a new engine is picked up at the next call.
 */
#include "Platform/Services/Notifications.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Services/ServiceSlot.h"
#include "Platform/Storage/Settings.h"

namespace Platform::Services::Notifications {

namespace {

ServiceSlot<INotificationService>& Slot() {
    static ServiceSlot<INotificationService> slot([] { return std::make_shared<StoredNotificationService>(); });
    return slot;
}

// Fractions of a second are cut off: 10.9 s is stored as 10, so a reloaded entry may fall due
// slightly sooner.
std::int64_t ToSeconds(WallTime t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
WallTime FromSeconds(std::int64_t s) { return WallTime(std::chrono::seconds(s)); }

// Stored times come from a file: only what the clock's arithmetic holds is taken (a fire time up to about the
// year 2106, a repeat of at most ten years), so no later sum or product can overflow.
constexpr std::int64_t LatestFireSeconds = std::int64_t{1} << 32;
// Even counted in nanoseconds, both limits together make about 4.6e18, below the signed 64-bit
// maximum of about 9.2e18.
constexpr std::int64_t LongestRepeatSeconds = std::int64_t{10} * 366 * 24 * 3600;

// Empty for anything but a whole number within the two bounds, so 5.0 and "5" are refused. The
// unsigned case comes first and is compared before the cast, because a value above the signed
// range would turn negative. `highest` must not be negative, or its own cast would make it huge.
std::optional<std::int64_t> SecondsWithin(const nlohmann::json& value, std::int64_t lowest, std::int64_t highest) {
    std::int64_t seconds = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(highest)) return std::nullopt;
        seconds = static_cast<std::int64_t>(u);
    } else if (value.is_number_integer()) {
        seconds = value.get<std::int64_t>();
    } else {
        return std::nullopt;
    }
    if (seconds < lowest || seconds > highest) return std::nullopt;
    return seconds;
}

} // namespace

INotificationService& INotificationService::Current() { return Slot().Get(); }
void INotificationService::SetCurrent(std::shared_ptr<INotificationService> service) { Slot().Set(std::move(service)); }

StoredNotificationService::StoredNotificationService() { Load(); }

StoredNotificationService::~StoredNotificationService() {
    // Without this the engine would later call into a destroyed service. After the engine's
    // shutdown timerEngine is null and there is nothing to cancel.
    if (timerArmed && timerEngine) timerEngine->Cancel(timer);
}

void StoredNotificationService::RegisterChannel(const Channel& channel) {
    channels[channel.id] = channel;
    Debug::Log("Notification channel registered: " + channel.id);
}

int StoredNotificationService::Send(const Notification& notification, const std::string& channelId) {
    auto& settings = Storage::Settings::Instance();
    int id = settings.GetInt(NextIdKey, 1);
    // A counter below 1 is unusable, and INT_MAX would overflow in the id + 1 stored below; both
    // start again from 1.
    if (id < 1 || id == INT_MAX) id = 1;
    // Skip an id still pending from an earlier run.
    while (std::any_of(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; }))
        ++id;
    // Set before Store, whose Save then writes the counter together with the list.
    settings.SetInt(NextIdKey, id + 1);
    pending.push_back({id, channelId, notification});
    Store();
    ArmTimer();
    return id;
}

void StoredNotificationService::Cancel(int id) {
    const auto before = pending.size();
    std::erase_if(pending, [id](const Pending& p) { return p.id == id; });
    // An unknown id changes nothing, so it costs neither a save nor a new timer.
    if (pending.size() != before) {
        Store();
        ArmTimer();
    }
}

std::vector<StoredNotificationService::Pending> StoredNotificationService::PendingNotifications() const {
    return pending;
}

void StoredNotificationService::DeliverDue() {
    const WallTime now = IWallClock::Current().Now();
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->notification.fireTime > now) {
            ++it;
            continue;
        }
        // Copied before the fire time moves on, so listeners get the time that has just fallen
        // due.
        due.push_back(*it);
        // A repeat of zero or less counts as none; it would otherwise divide by zero below.
        if (auto every = it->notification.repeatInterval; every && every->count() > 0) {
            // The next time after now: a long absence delivers once, not once per missed interval.
            auto& fire = it->notification.fireTime;
            // With fire 100, now 250 and a repeat of 60, 150 / 60 + 1 = 3 steps lead to 280. The +
            // 1 also moves an entry due exactly now.
            const auto missed = (now - fire) / *every + 1;
            fire += *every * missed;
            ++it;
        } else {
            it = pending.erase(it);
        }
    }
    // Saved before the listeners run, so an exception from one does not bring the same delivery
    // back at the next start. The loop below walks the copies, as a listener may call Send or
    // Cancel and change `pending`.
    if (!due.empty()) Store();
    for (const auto& p : due) {
        Debug::Log("Notification " + std::to_string(p.id) + ": " + p.notification.title + " - " + p.notification.text);
        delivered.Raise(p);
    }
    ArmTimer();
}

void StoredNotificationService::ArmTimer() {
    auto* engine = Engine::TryCurrent();
    // With no engine the entries stay pending and stored, but nothing wakes to deliver them.
    if (!engine) return;
    if (timerArmed && timerEngine) timerEngine->Cancel(timer);
    timerArmed = false;
    // Subscribed once per engine rather than at each re-arming. The handler forgets the engine as
    // it shuts down, so no later Cancel uses a dead pointer.
    if (engine != timerEngine) {
        timerEngine = engine;
        timerEngineGone = engine->ShuttingDown().Subscribe([this] {
            timerEngine = nullptr;
            timerArmed = false;
        });
    }
    if (pending.empty()) return;
    WallTime next = pending.front().notification.fireTime;
    for (const auto& p : pending)
        next = std::min(next, p.notification.fireTime);
    // An overdue entry gives a negative difference, raised to 0. One due in 150 s is checked after
    // 60, 120 and 150 s.
    const double wait = std::max(0.0, std::chrono::duration<double>(next - IWallClock::Current().Now()).count());
    // Checked again at least once a minute, so a wall clock moved by hand (or by the machine) is followed.
    timer = engine->Schedule(TimeBase::Real, std::min(wait, 60.0), [this] {
        // Cleared first, so the ArmTimer inside DeliverDue does not cancel the timer that is
        // running now.
        timerArmed = false;
        DeliverDue();
    });
    timerArmed = true;
}

void StoredNotificationService::Load() {
    const std::string text = Storage::Settings::Instance().GetString(PendingKey);
    if (text.empty()) return;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("Stored notifications are unreadable and were dropped: ") + e.what());
        // The stored text stays as it is until the next Store replaces it.
        return;
    }
    if (!json.is_array()) {
        Debug::LogWarning("Stored notifications are unreadable and were dropped: not a list");
        return;
    }
    bool dropped = false;
    for (const auto& item : json) {
        // Each entry is caught on its own: a missing id or fire time, or a wrong type, throws and
        // loses that entry while the rest load.
        try {
            Pending p;
            p.id = item.at("id").get<int>();
            p.channelId = item.value("channel", std::string());
            p.notification.title = item.value("title", std::string());
            p.notification.text = item.value("text", std::string());
            const auto fire = SecondsWithin(item.at("fire"), 0, LatestFireSeconds);
            if (!fire) throw std::out_of_range("fire time " + item.at("fire").dump() + " is out of range");
            p.notification.fireTime = FromSeconds(*fire);
            if (item.contains("repeat")) {
                const auto every = SecondsWithin(item["repeat"], 0, LongestRepeatSeconds);
                if (!every) throw std::out_of_range("repeat interval " + item["repeat"].dump() + " is out of range");
                p.notification.repeatInterval = std::chrono::seconds(*every);
            }
            pending.push_back(std::move(p));
        } catch (const std::exception& e) {
            dropped = true;
            Debug::LogWarning(std::string("A stored notification was dropped: ") + e.what());
        }
    }
    // Rewrites the list without the dropped entries, so the same warnings do not return at the
    // next start.
    if (dropped) Store();
    ArmTimer();
}

void StoredNotificationService::Store() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : pending) {
        nlohmann::json item{{"id", p.id},
                            {"channel", p.channelId},
                            {"title", p.notification.title},
                            {"text", p.notification.text},
                            {"fire", ToSeconds(p.notification.fireTime)}};
        // The key is left out when there is no repeat; Load tells the two cases apart by its
        // presence.
        if (p.notification.repeatInterval) item["repeat"] = p.notification.repeatInterval->count();
        list.push_back(std::move(item));
    }
    auto& settings = Storage::Settings::Instance();
    settings.SetString(PendingKey, list.dump());
    settings.Save();
}

} // namespace Platform::Services::Notifications
