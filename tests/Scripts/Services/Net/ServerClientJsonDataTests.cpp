/*
 * Checks how HTTP bodies become records and how request addresses are put together, with no engine
 * or server involved. A body is read into a data record, whose level may be adjusted from its wins
 * before it is turned into player info. Text of the wrong form, numbers out of range and null
 * raise different exceptions, while an absent count reads as zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "Common/System/Exception.h"
#include "Scripts/Services/Net/Parsing/JsonReader.h"
#include "Scripts/Services/Net/PathJoin.h"
#include "Scripts/Services/Net/ServerClientJsonData.h"

using namespace Services::Net;
using Services::Net::Parsing::JsonReader::Deserialize;
using Services::Net::Parsing::JsonReader::DeserializeArray;

TEST(ServerClientJsonDataTest, BodiesReadByMemberNameWithoutRegardToCase) {
    EXPECT_EQ(Deserialize<OnlinePlayersCountData>(R"({"Count": 12})").count, 12);
    EXPECT_EQ(Deserialize<OnlinePlayersCountData>(R"({"other": 1})").count, 0);
    EXPECT_EQ(Deserialize<AdRewardSizeData>(R"({"amount": 250})").amount, 250);
    const auto player = Deserialize<PlayerJsonData>(
        R"({"id": 7, "level": 3, "money": 1500, "winGames": 4, "playedGames": 9, "name": "Ann"})");
    // Four wins are too few for the level rule, so level 3 from the body stands, and the money
    // turns up as the balance.
    const auto info = player.Info();
    EXPECT_TRUE(info.Equals(ZuzezNet::PlayerInfoData(7, "Ann", 3, 1500, 4, 9))) << info.ToString();
    EXPECT_EQ(info.Balance().Int(), 1500);
    EXPECT_EQ(DeserializeArray<std::string>(R"(["1.0.2", "1.1.0"])"), (std::vector<std::string>{"1.0.2", "1.1.0"}));
}

TEST(ServerClientJsonDataTest, BodiesThatAreNotTheExpectedJsonFail) {
    EXPECT_THROW(Deserialize<OnlinePlayersCountData>("<html>"), System::FormatException);
    EXPECT_THROW(Deserialize<OnlinePlayersCountData>(R"({"count": "12"})"), System::FormatException);
    // 4294967296 is 2^32, which would wrap to 0 in 32 bits, so it has to throw instead.
    EXPECT_THROW(Deserialize<AdRewardSizeData>(R"({"amount": 4294967296})"), System::OverflowException);
    EXPECT_THROW(Deserialize<PlayerJsonData>("null"), System::NullReferenceException);
    EXPECT_THROW(DeserializeArray<std::string>("null"), System::NullReferenceException);
    EXPECT_THROW(DeserializeArray<std::string>("[1]"), System::FormatException);
    // Info of a body without a name is a text record without text.
    EXPECT_THROW(Deserialize<PlayerJsonData>(R"({"Id": 1})").Info(), System::ArgumentNullException);
}

TEST(ServerClientJsonDataTest, LevelFollowsWinsAboveFiveInSinglePrecision) {
    struct Case {
        int winGames, serverLevel, expected;
    };
    // Up to 5 wins, negative numbers included, the server's level stays; from 6 on it is replaced,
    // so 6 wins turn level 7 into 1. In the last case a float near 429 million moves in steps of
    // 32, so the result is 429496736 where integer division would give 429496729.
    for (const auto& c : {Case{5, 7, 7}, Case{0, 2, 2}, Case{-9, 4, 4}, Case{6, 7, 1}, Case{14, 0, 2}, Case{15, 0, 3},
                          Case{2000000, 0, 400000}, Case{2147483647, 0, 429496736}}) {
        PlayerJsonData data;
        data.WinGames = c.winGames;
        data.Level = c.serverLevel;
        data.AdjustLevel();
        EXPECT_EQ(data.Level, c.expected) << c.winGames;
    }
    // Up to two million wins the rule equals the whole part of WinGames / 5.
    for (int wins = 6; wins <= 2000000; ++wins) {
        PlayerJsonData data;
        data.WinGames = wins;
        data.AdjustLevel();
        ASSERT_EQ(data.Level, wins / 5) << wins;
    }
}

TEST(ServerClientJsonDataTest, PathJoinPutsOneSlashBetweenParts) {
    EXPECT_EQ(PathJoin({"http://api", "OnlinePlayersCount"}), "http://api/OnlinePlayersCount");
    EXPECT_EQ(PathJoin({"http://api/", "OnlinePlayersCount"}), "http://api/OnlinePlayersCount");
    EXPECT_EQ(PathJoin({"http://api", "UserData", "7"}), "http://api/UserData/7");
    EXPECT_EQ(PathJoin({"http://api", "/UserData"}), "http://api/UserData");
    // Empty and absent parts drop out together with their slash.
    EXPECT_EQ(PathJoin({"http://api", "", std::nullopt, "x"}), "http://api/x");
    EXPECT_EQ(PathJoin({std::nullopt, "x"}), "x");
}
