/*
 * Wires the core and the networked rewards by hand around a server client, waits until that client
 * is initialized, then makes four calls in a row and logs each one before and after. Every step
 * awaits its answer before the next begins, so an exception in one ends the run and the later
 * calls are not made. The claim comes last, so the reads before it show the state it starts from.
 */
#include "Scripts/Features/DailyRewards/Playground/DailyRewardsPlayground.h"

#if ZUZEZ_DEVELOPER_BUILD
#include <fmt/format.h>

#include "Platform/Log/Debug.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/Features/DailyRewards/Core/NetDailyRewardsCore.h"
#include "Scripts/Features/DailyRewards/NetDailyRewards.h"
#include "Scripts/UI/Popups/INotifyPopup.h"

namespace Features::DailyRewards::Playground {

using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

namespace {
// The comma goes before every element but the first: amounts 5 and 10 give
// [{"Amount":5},{"Amount":10}], and an empty list gives [].
std::string Json(const std::vector<RewardAmount>& amounts) {
    std::string text = "[";
    for (std::size_t i = 0; i < amounts.size(); ++i)
        text += (i ? "," : "") + amounts[i].ToString();
    return text + "]";
}
std::string Json(const Utils::Result<RewardAmount>& result) {
    using R = Utils::Result<RewardAmount>;
    if (auto* s = result.As<R::Success>()) return "{\"Data\":" + s->Data.ToString() + "}";
    return "{\"Error\":\"" + System::MessageOf(result.As<R::Error>()->Exception) + "\"}";
}
} // namespace

DailyRewardsPlayground::StepScope::StepScope(std::function<std::string()> m) : message(std::move(m)) {
    // Calls the message at once, so whatever it captures must already be initialized.
    Platform::Debug::Log("Step start - " + message());
}
DailyRewardsPlayground::StepScope::~StepScope() {
    // The destructor also runs while an exception unwinds a failed step, and a second exception
    // leaving it would terminate the program. A failure to build or write the line is therefore
    // dropped.
    try {
        Platform::Debug::Log("Step finish - " + message());
    } catch (...) {}
}

DailyRewardsPlayground::DailyRewardsPlayground(std::shared_ptr<::AbstractNetConfigObject> config,
                                               Services::Net::ServerClient* client, Services::Net::Auths::Auth* a)
    : netConfigObject(std::move(config)), serverClient(Platform::RefOf(client)), auth(Platform::RefOf(a)) {}

void DailyRewardsPlayground::Start() {
    auto context = std::make_shared<Services::Net::ServerClient::IContext::Const>(
        Platform::Ref<Services::Net::Auths::IAuth>(auth), std::make_shared<UI::Popups::INotifyPopup::Dummy>(),
        "connection lost", "connected");
    serverClient->SetContext(context, netConfigObject);
    Platform::Ref<::INetApi> api(serverClient);
    auto core = std::make_shared<Core::NetDailyRewardsCore>(api);
    auto rewards = std::make_shared<NetDailyRewards>(core, api, *netConfigObject);
    // Nobody awaits the detached run; the component's destroy token is what cancels it when the
    // component goes away.
    Run(serverClient, std::move(rewards), DestroyCancellationToken()).Detach();
}

Task<void> DailyRewardsPlayground::Run(Platform::Ref<Services::Net::ServerClient> client,
                                       std::shared_ptr<IDailyRewards> rewards, CancellationToken token) {
    // The reference is tested first, so a client that is gone keeps the condition false instead of
    // being called.
    auto initialized = [client] { return client && client->IsInitialized(); };
    co_await Platform::Tasks::WaitUntil(initialized, token);
    co_await Steps(std::move(rewards), token);
}

Task<void> DailyRewardsPlayground::Steps(std::shared_ptr<IDailyRewards> rewards, CancellationToken token) {
    {
        // Declared before the scope, here and in the blocks below: locals are destroyed in reverse
        // order, and the scope's destructor still reads this value.
        std::vector<RewardAmount> amounts;
        StepScope step([&] { return "rewards: " + Json(amounts); });
        amounts = co_await rewards->RewardsByDaysAsync(token);
    }
    {
        // Left empty until the answer arrives, so the start line does not show a false that nobody
        // answered.
        std::optional<bool> canClaim;
        StepScope step([&] {
            return fmt::format("can claim reward: {0}", canClaim ? System::ToString(*canClaim) : std::string());
        });
        canClaim = co_await rewards->CanClaimAsync(token);
    }
    {
        // The start line logs -1, which also stays in the finish line if the read throws.
        std::int32_t day = -1;
        StepScope step([&] { return fmt::format("current reward day: {0}", day); });
        day = co_await rewards->CurrentRewardDayAsync(token);
    }
    {
        // A result needs some value before the claim, so the start line reads claim:
        // {"Data":{"Amount":0}}. The finish line repeats it when the claim throws instead of
        // returning an error result.
        auto claim = Utils::Result<RewardAmount>::MakeSuccess(RewardAmount(0));
        StepScope step([&] { return "claim: " + Json(claim); });
        claim = co_await rewards->ClaimTodayRewardAsync(token);
    }
}

} // namespace Features::DailyRewards::Playground
#endif
