#pragma once
// A random ranking with the own player in the middle, for trying the popup without a server.
#include "Platform/Scene/Ref.h"
#include "Scripts/Features/LeaderBoards/ILeaderBoard.h"
#include "Scripts/Services/Net/Auths/IAuth.h"

namespace Features::LeaderBoards {

class FakeLeaderBoard final : public ILeaderBoard {
public:
    class FakeUser final : public ILeaderBoardUser::Const {
    public:
        // A random id below 10,000,000, the name "FakeUser {id}", level 1 to 4, coins 100 to 99,900.
        explicit FakeUser(std::int32_t place);

    private:
        FakeUser(std::int32_t place, std::int32_t id);
    };

    // The account is held weakly: a query after it is destroyed is a null-reference error.
    explicit FakeLeaderBoard(Platform::Ref<Services::Net::Auths::IAuth> auth) : auth(std::move(auth)) {}

    // `range` random rows with places 1..range, the own player (place 0) inserted at range / 2: range + 1
    // rows. Completes at once.
    Platform::Tasks::Task<LeaderBoardUsers> UsersAroundAsync(std::int32_t selfId, std::int32_t range,
                                                             Platform::Tasks::CancellationToken token) override;

private:
    Platform::Ref<Services::Net::Auths::IAuth> auth;
};

} // namespace Features::LeaderBoards
