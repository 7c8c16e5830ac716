/*
 * Splits the daily-reward calls over two channels: day, can-claim and claim go to the core, while
 * the amounts come from an HTTP GET and are parsed from JSON. The claim and the fetch run in
 * static coroutines that own what they need, so a request under way does not rely on this object
 * still existing. Failures differ by call: a refused claim is an error result, a failed GET is
 * logged and answered with zero amounts, and a body without the amounts throws through the task.
 */
#include "Scripts/Features/DailyRewards/NetDailyRewards.h"

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Log/Debug.h"
#include "Scripts/Services/Net/HttpClients/IHttpClient.h"
#include "Scripts/Services/Net/Parsing/JsonReader.h"
#include "Scripts/Services/Net/PathJoin.h"

namespace Features::DailyRewards {

using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

NetDailyRewards::NetDailyRewards(std::shared_ptr<Core::IDailyRewardsCore> core, Platform::Ref<INetApi> api,
                                 const Services::Net::Config::INetConfig& config)
    : dailyRewardsCore(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(core))), netApi(std::move(api)),
      netConfig(&config) {}

Task<std::int32_t> NetDailyRewards::CurrentRewardDayAsync(CancellationToken token) {
    return dailyRewardsCore->RewardDay().ValueAsync(std::move(token));
}

Task<bool> NetDailyRewards::CanClaimAsync(CancellationToken token) {
    return dailyRewardsCore->CanClaimReward().ValueAsync(std::move(token));
}

Task<Utils::Result<RewardAmount>> NetDailyRewards::ClaimTodayRewardAsync(CancellationToken token) {
    return Claim(dailyRewardsCore, std::move(token));
}

Task<Utils::Result<RewardAmount>> NetDailyRewards::Claim(std::shared_ptr<Core::IDailyRewardsCore> core,
                                                         CancellationToken token) {
    const std::int32_t amount = co_await core->ClaimReward().ExecuteAsync(ZuzezNet::EmptyData(), std::move(token));
    using R = Utils::Result<RewardAmount>;
    // An amount of 0 is taken as the refusal; any other number, such as 50, becomes a success with
    // that amount.
    if (amount == 0) co_return R::MakeError(std::make_exception_ptr(System::Exception(CannotClaim)));
    co_return R::MakeSuccess(RewardAmount(amount));
}

Task<std::vector<RewardAmount>> NetDailyRewards::RewardsByDaysAsync(CancellationToken token) {
    // The configuration is read here, before the coroutine starts, so it is not touched after the
    // wait.
    std::string url = Services::Net::PathJoin({netConfig->HttpApiIp(), RewardsByDaysPath});
    return FetchRewards(netApi->HttpClient(), std::move(url), std::move(token));
}

Task<std::vector<RewardAmount>> NetDailyRewards::FetchRewards(std::shared_ptr<Services::Net::IHttpClient> http,
                                                              std::string url, CancellationToken token) {
    // No client before the server client has started: the task fails with the null-check error.
    DataDrivenDevelopment::Framework::Data::EnsureNotNull(http);
    // The address is not moved into the call, because the error message below still needs it.
    auto result = co_await http->Get(url, std::move(token));
    if (auto* success = result.As<Utils::Result<std::string>::Success>()) co_return ParseRewards(success->Data);
    std::exception_ptr inner = result.As<Utils::Result<std::string>::Error>()->Exception;
    // Logged here because the caller receives an ordinary list of seven zeros and cannot tell that
    // the request failed.
    Platform::Debug::LogException(std::make_exception_ptr(System::Exception("Cannot fetch data from: " + url, inner)));
    co_return std::vector<RewardAmount>(FallbackDays, RewardAmount(0));
}

std::vector<RewardAmount> NetDailyRewards::ParseRewards(std::string_view body) {
    auto response = Services::Net::Parsing::JsonReader::Deserialize<RewardsByDaysResponse>(body);
    // This exception is not turned into the zero fallback by FetchRewards. A list that is present
    // but empty passes and gives no amounts.
    if (!response.RewardsByDays) throw System::FormatException("The answer has no RewardsByDays");
    std::vector<RewardAmount> amounts;
    amounts.reserve(response.RewardsByDays->size());
    for (std::int32_t a : *response.RewardsByDays)
        amounts.emplace_back(a);
    return amounts;
}

} // namespace Features::DailyRewards
