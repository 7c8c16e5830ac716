/*
 * Fetches the ranking around a player with one HTTP GET and turns the JSON rows into shared,
 * read-only users in the order received. The address is built up front, a static coroutine awaits
 * the answer, and the parser converts it and limits its length. There is no fallback list: a
 * failed request throws, with its cause nested inside.
 */
#include "Scripts/Features/LeaderBoards/NetLeaderBoard.h"

#include <fmt/format.h>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "Platform/Log/Debug.h"
#include "Scripts/Services/Net/HttpClients/IHttpClient.h"
#include "Scripts/Services/Net/Parsing/JsonReader.h"
#include "Scripts/Services/Net/PathJoin.h"

namespace Features::LeaderBoards {

using Platform::Tasks::CancellationToken;
using Platform::Tasks::Task;

NetLeaderBoard::NetLeaderBoard(Platform::Ref<INetApi> api, const Services::Net::Config::INetConfig& config)
    : netApi(std::move(api)), netConfig(&config) {}

Task<LeaderBoardUsers> NetLeaderBoard::UsersAroundAsync(std::int32_t selfId, std::int32_t range,
                                                        CancellationToken token) {
    // Only the two integers are formatted into the constant pattern; the address is joined, never a pattern.
    std::string path = fmt::format(AroundUsersPattern, selfId, range);
    return Fetch(netApi->HttpClient(), Services::Net::PathJoin({netConfig->HttpApiIp(), path}), std::move(token));
}

Task<LeaderBoardUsers> NetLeaderBoard::Fetch(std::shared_ptr<Services::Net::IHttpClient> http, std::string url,
                                             CancellationToken token) {
    // Checked inside the coroutine, so a missing client fails the task and not the call that
    // creates it.
    DataDrivenDevelopment::Framework::Data::EnsureNotNull(http);
    auto result = co_await http->Get(std::move(url), std::move(token));
    if (auto* success = result.As<Utils::Result<std::string>::Success>()) co_return Parse(success->Data);
    std::exception_ptr inner = result.As<Utils::Result<std::string>::Error>()->Exception;
    // An error result may hold a null exception pointer; the replacement gives the exception
    // thrown below a cause in either case.
    if (!inner) inner = std::make_exception_ptr(System::Exception("Unknown error"));
    throw System::Exception("Failed to fetch leader board users", inner);
}

LeaderBoardUsers NetLeaderBoard::Parse(std::string_view body) {
    auto rows = Services::Net::Parsing::JsonReader::DeserializeArray<LeaderBoardUser>(body);
    // Applied once the whole body is parsed, so it limits the rows handed on, not the parsing.
    // Exactly MaxRows rows pass without a warning.
    if (rows.size() > MaxRows) {
        Platform::Debug::LogWarning(
            fmt::format("Leader board answer has {0} rows, the first {1} are kept", rows.size(), MaxRows));
        rows.resize(MaxRows);
    }
    LeaderBoardUsers users;
    users.reserve(rows.size());
    // Taken by non-const reference so that each row can be moved out; the parsed rows are not used
    // afterwards.
    for (auto& row : rows)
        users.push_back(std::make_shared<const LeaderBoardUser>(std::move(row)));
    return users;
}

} // namespace Features::LeaderBoards
