#include <gtest/gtest.h>

#include "Scripts/Features/LeaderBoards/FakeLeaderBoard.h"
#include "Scripts/Features/LeaderBoards/NetLeaderBoard.h"
#include "Scripts/Services/Net/Config/NetConfigObject.h"
#include "TestSupport/EngineFixture.h"
#include "TestSupport/Net/FakeNetApi.h"
#include "TestSupport/Net/FakeTransport.h"
#include "TestSupport/StubAuth.h"

namespace {

using namespace Features::LeaderBoards;

class LeaderBoardTest : public TestSupport::EngineFixture {
protected:
    // The body runs after board has been built, so board holds only the net handle at that point
    // and has to reach the client through it when a request is made.
    LeaderBoardTest() { net.httpClient = http; }
    TestSupport::FakeNetApi net;
    std::shared_ptr<TestSupport::FakeHttpClient> http = std::make_shared<TestSupport::FakeHttpClient>();
    NetConfigObject config{"ws://game", "http://avatars", "http://api"};
    NetLeaderBoard board{net.Handle(), config};
};

TEST_F(LeaderBoardTest, AsksForTheRowsAroundThePlayerAndKeepsTheServersOrder) {
    // The rows mix lower-case and capitalised keys, carry an unknown field and leave fields out.
    // The places 12, 3 and none are unsorted, so sorting by place would show.
    http->bodies.insert_or_assign(
        "http://api/AroundUsers?id=57&around=20",
        std::string(R"([{"place":12,"id":5,"name":"Б","level":2,"coinscount":900,"extra":true},
                                       {"Place":3,"ID":57,"Name":"А","Level":7,"CoinsCount":12000},
                                       {"ID":8}])"));
    auto users = board.UsersAroundAsync(57, 20, {});
    ASSERT_TRUE(users.IsCompletedSuccessfully());
    EXPECT_EQ(http->urls, std::vector<std::string>{"http://api/AroundUsers?id=57&around=20"});
    const auto& rows = users.Result();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ((std::tuple(rows[0]->Place(), rows[0]->ID(), rows[0]->Name(), rows[0]->Level(), rows[0]->CoinsCount())),
              (std::tuple(12, 5, std::string("Б"), 2, 900)));
    EXPECT_EQ((std::tuple(rows[1]->Place(), rows[1]->ID(), rows[1]->Name())), (std::tuple(3, 57, std::string("А"))));
    // Fields absent from the last row fall back to 0 and the empty string instead of failing the
    // answer.
    EXPECT_EQ((std::tuple(rows[2]->Place(), rows[2]->ID(), rows[2]->Name(), rows[2]->CoinsCount())),
              (std::tuple(0, 8, std::string(), 0)));
}

TEST_F(LeaderBoardTest, EmptyArrayIsAnEmptyList) {
    http->bodies.insert_or_assign("http://api/AroundUsers?id=1&around=20", std::string("[]"));
    EXPECT_TRUE(board.UsersAroundAsync(1, 20, {}).Result().empty());
}

TEST_F(LeaderBoardTest, FailedRequestOrBadBodyFailsTheTask) {
    // Without a body registered for the URL the fake request fails, which has to surface as a
    // faulted task with the board's own message.
    http->bodies.erase("http://api/AroundUsers?id=1&around=20");
    auto failed = board.UsersAroundAsync(1, 20, {});
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_EQ(System::MessageOf(failed.Exception()), "Failed to fetch leader board users");
    // Covers a null, an object instead of an array, text that is not JSON, and a row whose place
    // has the wrong type: one bad row fails the whole answer.
    for (std::string body : {"null", "{}", "not json", R"([{"Place":"x"}])"}) {
        http->bodies.insert_or_assign("http://api/AroundUsers?id=1&around=20", std::string(body));
        EXPECT_TRUE(board.UsersAroundAsync(1, 20, {}).IsFaulted()) << body;
    }
}

TEST_F(LeaderBoardTest, HugeAnswerIsCutWithAWarning) {
    std::string body = "[";
    // Five rows over the limit. The comma goes before each row except the first, which keeps the
    // array valid.
    for (std::size_t i = 0; i < NetLeaderBoard::MaxRows + 5; ++i)
        body += (i ? "," : "") + std::string("{\"Place\":1}");
    body += "]";
    EXPECT_EQ(NetLeaderBoard::Parse(body).size(), NetLeaderBoard::MaxRows);
    EXPECT_EQ(log.Lines(Platform::LogLevel::Warning),
              std::vector<std::string>{"Leader board answer has 1005 rows, the first 1000 are kept"});
}

TEST_F(LeaderBoardTest, FakeBoardPutsTheOwnPlayerInTheMiddle) {
    TestSupport::StubAuth auth;
    auth.id = 42;
    auth.name = "Я";
    FakeLeaderBoard fake(auth.Handle());
    // The id argument is 0, yet the middle row carries the id 42 from auth, so the argument does
    // not choose the player. Asking for 20 gives 10 rows, the player and 10 more.
    auto rows = fake.UsersAroundAsync(0, 20, {}).Result();
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ((std::tuple(rows[10]->ID(), rows[10]->Name(), rows[10]->Place())), (std::tuple(42, std::string("Я"), 0)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 10) continue;
        const auto& r = *rows[i];
        // The own row takes no place number, so the count skips it: index 9 has place 10 and index
        // 11 has place 11.
        EXPECT_EQ(r.Place(), static_cast<int>(i < 10 ? i + 1 : i));
        EXPECT_EQ(r.Name(), "FakeUser " + std::to_string(r.ID()));
        EXPECT_TRUE(r.ID() >= 0 && r.ID() < 10'000'000);
        EXPECT_TRUE(r.Level() >= 1 && r.Level() <= 4);
        EXPECT_TRUE(r.CoinsCount() % 100 == 0 && r.CoinsCount() >= 100 && r.CoinsCount() <= 99'900);
    }
}

} // namespace
