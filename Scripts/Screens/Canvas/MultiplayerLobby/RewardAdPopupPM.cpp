/*
 * Runs the offer as a chain of separate events: a suggestion only sends a query, the reply opens
 * the popup, a click on its button starts the ad, and the ad's callback counts it. Nothing waits
 * in between, so each step looks up its popup, screen or client again and does without it when it
 * is null. The count lives in the settings and is read anew for each decision, not kept in a
 * field.
 */
#include "Scripts/Screens/Canvas/MultiplayerLobby/RewardAdPopupPM.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "Platform/Log/Debug.h"
#include "Platform/Services/WallClock.h"
#include "Platform/Storage/Settings.h"
#include "Scripts/UI/Money/MoneySums.h"

namespace Screens::Canvas::MultiplayerLobby {

namespace {

int Today() { return Platform::Services::IWallClock::Current().LocalNow().dayOfYear; }

// Accepts only whole numbers that fit 32 bits; 3.0 or "3" gives nullopt. The unsigned test is
// needed beside the range test, because 18446744073709551615 read as a signed 64-bit value turns
// into -1 and would pass the range.
std::optional<std::int32_t> Int(const nlohmann::json& object, const char* member) {
    auto it = object.find(member);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    auto v = it->get<std::int64_t>();
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
        return std::nullopt;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

} // namespace

std::optional<RewardAdPopupPM::MaxWatched> RewardAdPopupPM::ParseMaxWatched(std::string_view text) {
    // The last argument turns parse exceptions off, so broken text comes back as a discarded value
    // and ends in nullopt.
    auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto count = Int(json, "Count"), day = Int(json, "DayOfYear");
    if (!count || !day) return std::nullopt;
    return MaxWatched{*count, *day};
}

std::string RewardAdPopupPM::WriteMaxWatched(const MaxWatched& value) {
    nlohmann::ordered_json json;
    json["Count"] = value.Count;
    json["DayOfYear"] = value.DayOfYear;
    return json.dump();
}

RewardAdPopupPM::MaxWatched RewardAdPopupPM::ReadMaxWatched() {
    auto& settings = Platform::Storage::Settings::Instance();
    if (!settings.HasKey(MaxWatchedKey)) return {0, Today()};
    if (auto stored = ParseMaxWatched(settings.GetString(MaxWatchedKey))) return *stored;
    // The unreadable text is left in the settings; the next watched ad overwrites it.
    Platform::Debug::LogWarning("Stored max_watched is not a counter; read as none watched");
    return {0, Today()};
}

void RewardAdPopupPM::ApplyContext(const std::shared_ptr<const Context>& context) {
    if (auto* net = context->NetApi.Get())
        sizeSubscription = net->AdRewardSize().Subscribe(
            [this](const ZuzezNet::IntData& amount) { NetApiOnAdRewardSize(amount.Int()); });
    if (auto* popup = context->SuggestRewardAdPopup)
        watchSubscription = popup->ButtonWatchAdClicked().SubscribeWithSkipFirst([this] { TryShowRewardAd(); });
}

void RewardAdPopupPM::OnDispose() {
    // Dropping the only owner makes the weak pointer in a pending ad callback expire, so a late
    // success does not touch this object.
    life.reset();
    sizeSubscription.Dispose();
    watchSubscription.Dispose();
}

int RewardAdPopupPM::MaxWatchCount() const {
    auto* popup = Ctx().SuggestRewardAdPopup;
    return popup ? popup->MaxWatchCount() : 10;
}

void RewardAdPopupPM::SuggestRewardedAd(Reason reason) {
    if (auto* popup = Ctx().SuggestRewardAdPopup) popup->SetShowReason(reason);
    // Nothing opens until the size arrives; a failed query only reaches the server client's log.
    if (auto* net = Ctx().NetApi.Get()) net->RequestAdRewardSize();
}

void RewardAdPopupPM::NetApiOnAdRewardSize(std::int32_t amount) {
    // The size is kept even when there is no popup to show it, so RewardSize() still reports the
    // latest reply.
    _rewardSize = amount;
    auto* popup = Ctx().SuggestRewardAdPopup;
    if (!popup) return;
    popup->Show({}).Detach();
    popup->UpdateView(IsMaxCountReached(), amount);
}

bool RewardAdPopupPM::IsMaxCountReached() const {
    auto stored = ReadMaxWatched();
    int today = Today();
    Platform::Debug::Log(fmt::format("max watched {0}, in pref {1}, day of year {2} {3}", stored.Count, MaxWatchCount(),
                                     stored.DayOfYear, today));
    // Only the day of the year counts: the same day a year earlier is today.
    return stored.Count >= MaxWatchCount() && stored.DayOfYear == today;
}

void RewardAdPopupPM::TryShowRewardAd() {
    // Checked again at the click, since the stored count or the day may have changed after the
    // popup was drawn. At the limit, the popup stays open under the notice.
    if (IsMaxCountReached()) {
        if (auto* toast = Ctx().NotifyPopup) toast->Notify("Максимальное количество просмотров");
        return;
    }
    if (auto* screen = Ctx().AdLoadScreen) {
        auto self = std::weak_ptr<bool>(life);
        screen->StartShowing([this, self] {
            if (!self.expired()) OnAdWatched();
        });
    }
    if (auto* popup = Ctx().SuggestRewardAdPopup) popup->Close(true);
}

void RewardAdPopupPM::OnAdWatched() {
    Platform::Debug::Log("Success watched ad");
    if (auto* popup = Ctx().SuggestRewardAdPopup) popup->Close(true);
    auto stored = ReadMaxWatched();
    int today = Today();
    // A count of 3 stored for day 120 becomes 4 on day 120 but 1 on day 121, as this ad is then
    // the first of the new day.
    std::int32_t count = stored.DayOfYear == today ? UI::Money::SaturatingAdd(stored.Count, 1) : 1;
    Platform::Storage::Settings::Instance().SetString(MaxWatchedKey, WriteMaxWatched({count, today}));
}

} // namespace Screens::Canvas::MultiplayerLobby
