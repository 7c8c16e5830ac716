#pragma once
// The ranking around a player from the HTTP API: "AroundUsers?id={0}&around={1}", a JSON array of rows.
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Scene/Ref.h"
#include "Scripts/Features/LeaderBoards/ILeaderBoard.h"
#include "Scripts/Services/Net/Config/INetConfig.h"
#include "Scripts/Services/Net/INetApi.h"

namespace Features::LeaderBoards {

class NetLeaderBoard final : public ILeaderBoard {
public:
    static constexpr const char* AroundUsersPattern = "AroundUsers?id={0}&around={1}";
    // More rows than any popup shows; an answer beyond it is cut here with a warning.
    static constexpr std::size_t MaxRows = 1000;

    class LeaderBoardUser final : public ILeaderBoardUser {
    public:
        std::int32_t Place() const override { return place; }
        std::int32_t ID() const override { return id; }
        const std::string& Name() const override { return name; }
        std::int32_t Level() const override { return level; }
        std::int32_t CoinsCount() const override { return coinsCount; }

        template <class F>
        void Fields(F&& field) {
            field("Place", place);
            field("ID", id);
            field("Name", name);
            field("Level", level);
            field("CoinsCount", coinsCount);
        }

    private:
        std::int32_t place = 0, id = 0;
        std::string name;
        std::int32_t level = 0, coinsCount = 0;
    };

    // The configuration must outlive this object; the server client is held weakly.
    NetLeaderBoard(Platform::Ref<INetApi> netApi, const Services::Net::Config::INetConfig& netConfig);

    // Fails with "Failed to fetch leader board users" when the request fails, and with the reader's error
    // for a body that is not an array of rows.
    Platform::Tasks::Task<LeaderBoardUsers> UsersAroundAsync(std::int32_t selfId, std::int32_t range,
                                                             Platform::Tasks::CancellationToken token) override;

    // The rows of an answer body, in the server's order, at most MaxRows.
    static LeaderBoardUsers Parse(std::string_view body);

private:
    static Platform::Tasks::Task<LeaderBoardUsers> Fetch(std::shared_ptr<Services::Net::IHttpClient> http,
                                                         std::string url, Platform::Tasks::CancellationToken token);
    Platform::Ref<INetApi> netApi;
    const Services::Net::Config::INetConfig* netConfig;
};

} // namespace Features::LeaderBoards
