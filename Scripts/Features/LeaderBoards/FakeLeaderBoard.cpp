/*
 * Makes up a new ranking on every call: random users first, then a row with the own player's
 * account data inserted among them. Nothing is kept between calls, so the same query gives
 * different users, and the requested player id and the token are ignored.
 */
#include "Scripts/Features/LeaderBoards/FakeLeaderBoard.h"

#include <fmt/format.h>

#include "Platform/Core/Random.h"
#include "Scripts/Services/Net/Auths/AuthExtensions.h"

namespace Features::LeaderBoards {

// Draws the id once and delegates, because the base needs it twice: as the id and inside the name.
FakeLeaderBoard::FakeUser::FakeUser(std::int32_t place) : FakeUser(place, Platform::Random::Range(0, 10'000'000)) {}

FakeLeaderBoard::FakeUser::FakeUser(std::int32_t place, std::int32_t id)
    : Const(id, place, fmt::format("FakeUser {0}", id), Platform::Random::Range(1, 5),
            100 * Platform::Random::Range(1, 1000)) {}

Platform::Tasks::Task<LeaderBoardUsers> FakeLeaderBoard::UsersAroundAsync(std::int32_t, std::int32_t range,
                                                                          Platform::Tasks::CancellationToken) {
    LeaderBoardUsers users;
    // A negative range counts as 0 and gives only the own player's row.
    const std::int32_t count = std::max(range, 0);
    users.reserve(static_cast<std::size_t>(count) + 1);
    for (std::int32_t place = 1; place <= count; ++place)
        users.push_back(std::make_shared<FakeUser>(place));
    const auto info = auth->PlayerInfo();
    auto self = std::make_shared<ILeaderBoardUser::Const>(Services::Net::Auths::AuthExtensions::ID(*auth), 0,
                                                          Services::Net::Auths::AuthExtensions::Name(*auth),
                                                          info.Level(), info.Balance());
    // Integer division: a range of 5 puts the own row at index 2, between places 2 and 3.
    users.insert(users.begin() + count / 2, std::move(self));
    return Platform::Tasks::Task<LeaderBoardUsers>::FromResult(std::move(users));
}

} // namespace Features::LeaderBoards
