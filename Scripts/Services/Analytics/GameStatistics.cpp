/*
 * Reports game events to an analytics SDK and, where one is present, to an attribution SDK. Awake
 * fills the state kept for the running engine, Construct supplies the auth, and the event methods
 * build parameters and hand them to SendEvent. GameStartedEvent also stores the game's settings,
 * and GameFinishedEvent sends them again, so the two belong in that order. Without a running
 * engine, or before the first Awake, SendEvent drops the event.
 */
#include "Scripts/Services/Analytics/GameStatistics.h"

#include <fmt/format.h>

#include <type_traits>
#include <utility>
#include <variant>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Services/Net/Auths/AuthExtensions.h"

#ifndef ZUZEZ_ANALYTICS_API_KEY
#error "ZUZEZ_ANALYTICS_API_KEY is set by the build"
#endif

using Platform::Services::AnalyticsParams;

namespace {

struct Statics {
    Platform::Ref<GameStatistics> gameStatistics;
    std::shared_ptr<Platform::Services::IAnalyticsSdk> analytics;
    std::shared_ptr<Platform::Services::IAttributionSdk> attribution;
    // The device identifier, not the account id that AccountId returns.
    std::string _userId;
    Platform::Ref<Services::Net::Auths::IAuth> auth;
    // From here on the fields describe the game started last; they stay empty and zero until
    // GameStartedEvent sets them.
    std::string _gameStatusX;
    std::int32_t _playersCountX = 0;
    std::int32_t _transferabilityX = 0;
    std::int32_t _attackOneX = 0;
};

// The running engine's state: a new engine starts with none.
Statics& State() { return Platform::Engine::CurrentService<Statics>(); }

// The senders send nothing while no engine runs.
bool NoEngine() { return Platform::Engine::TryCurrent() == nullptr; }

// Needs Construct to have set the auth; the check comes first so that a missing one is reported by
// its type name.
std::int32_t AccountId() {
    const auto& state = State();
    DataDrivenDevelopment::Framework::Data::EnsureNotNull(
        state.auth.Raw(),
        "element of type " + std::string(System::TypeName<Services::Net::Auths::IAuth>()) + " is null");
    return Services::Net::Auths::AuthExtensions::ID(*state.auth);
}

std::string Text(const Platform::Services::AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            // Decided at compile time for each type the value can hold: strings pass unchanged,
            // others are turned into text, as the attribution SDK is given texts.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return v;
            else
                return System::ToString(v);
        },
        value);
}

} // namespace

void GameStatistics::Awake() {
    auto& state = State();
    // One instance serves an engine: a later one destroys its own scene object and leaves the
    // stored SDKs as they are.
    if (state.gameStatistics) {
        GameObject().GetScene().Destroy(GameObject());
    } else {
        state.gameStatistics = Platform::RefOf(this);
        state.analytics = Platform::Services::AnalyticsServices::Analytics();
        state.attribution = Platform::Services::AnalyticsServices::Attribution();
        state.analytics->Initialize(ZUZEZ_ANALYTICS_API_KEY);
        state.analytics->EnableAutomaticSessionEvents(true);
        state.analytics->EnableLogging(true);
    }
    state._userId = Platform::Application::DeviceUniqueIdentifier();
    Platform::Debug::Log("Game statistics initted");
    // Comes after `analytics` and `_userId` are set; sent earlier, the event would be dropped or
    // carry an empty id.
    SendEvent(SessionStarted, AnalyticsParams{{UserId, state._userId}});
}

void GameStatistics::Construct(Platform::Ref<Services::Net::Auths::IAuth> newAuth) {
    State().auth = std::move(newAuth);
}

void GameStatistics::SendEvent(const std::string& eventName, const std::optional<AnalyticsParams>& param) {
    if (NoEngine()) return;
    auto& state = State();
    if (!state.analytics) return; // no instance has started yet
    // The conditional makes a temporary, a copy when `param` is given, and the reference keeps it
    // alive to the end of the method.
    const AnalyticsParams& params = param ? *param : AnalyticsParams{};
    state.analytics->LogEvent(eventName, params);
    if (!state.attribution) return;
    Platform::Services::AttributionParams texts;
    texts.reserve(params.size());
    for (const auto& [key, value] : params)
        texts.emplace_back(key, Text(value));
    state.attribution->TrackEvent(eventName, texts);
}

void GameStatistics::ProfileEditedEvent() {
    if (NoEngine()) return;
    SendEvent(ProfileEdited, AnalyticsParams{{UserId, State()._userId}});
}

void GameStatistics::GameSearchStartedEvent(std::int32_t playersCount, bool transferability, bool attackOne,
                                            std::int32_t bet) {
    if (NoEngine()) return;
    // UserId is the account id here, so the auth must be set.
    AnalyticsParams params{{UserId, AccountId()},
                           {PlayersCount, playersCount},
                           {Transferability, transferability},
                           {AttackOne, attackOne}};
    // A zero bet is left out of the event instead of being sent as 0.
    if (bet != 0) params.emplace_back(Bet, bet);
    SendEvent(GameSearchStarted, params);
    Platform::Debug::Log(fmt::format("GStat: Searched game with {0} players", playersCount));
}

void GameStatistics::GameStartedEvent(GameType gameStatus, std::int32_t playersCount, bool transferability,
                                      bool attackOne, std::int32_t bet) {
    if (NoEngine()) return;
    auto& state = State();
    state._gameStatusX = System::ToString(gameStatus);
    state._playersCountX = playersCount;
    // Flags are stored as 1 or 0: a start with 4 players, transferability on and attackOne off
    // keeps 4, 1 and 0, which GameFinishedEvent sends again.
    state._transferabilityX = transferability ? 1 : 0;
    state._attackOneX = attackOne ? 1 : 0;
    AnalyticsParams params{{UserId, state._userId},
                           {GameStatus, state._gameStatusX},
                           {PlayersCount, state._playersCountX},
                           {Transferability, state._transferabilityX},
                           {AttackOne, state._attackOneX}};
    if (bet != 0) params.emplace_back(Bet, bet);
    SendEvent(GameStarted, params);
    Platform::Debug::Log(fmt::format("GStat: started {0} game with {1} players", state._gameStatusX, playersCount));
}

// The bet is not stored, so this event carries none.
void GameStatistics::GameFinishedEvent() {
    if (NoEngine()) return;
    const auto& state = State();
    SendEvent(GameFinished, AnalyticsParams{{UserId, state._userId},
                                            {GameStatus, state._gameStatusX},
                                            {PlayersCount, state._playersCountX},
                                            {Transferability, state._transferabilityX},
                                            {AttackOne, state._attackOneX}});
}

// Needs no engine check of its own, as SendEvent makes one.
void GameStatistics::AdShown() { SendEvent("ad_shown"); }

void GameStatistics::GetPresent(std::int32_t money) {
    // Checked here as well as in SendEvent, because AccountId reads the engine's state before
    // SendEvent is reached.
    if (NoEngine()) return;
    SendEvent("present", AnalyticsParams{{"id", AccountId()}, {"money", money}});
}
