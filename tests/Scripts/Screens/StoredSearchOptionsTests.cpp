/*
 * Checks what the search options and the last opponents look like in the settings store, and how
 * they are read back. Values are written through one side and read through the other, so the key
 * names and the text format are pinned down as well as the round trip. Changing either would make
 * data saved earlier unreadable. Damaged text has to read as an empty list and not as an error.
 */
#include <gtest/gtest.h>

#include "Platform/Storage/Settings.h"
#include "Scripts/Screens/Canvas/Args/SearchArgs/StoredSearchArgs.h"
#include "Scripts/Screens/Canvas/Gameplay/SessionEnemies/StoredSessionEnemies.h"
#include "TestSupport/EngineFixture.h"

using Screens::Canvas::Gameplay::SessionEnemies::StoredSessionEnemies;
using Screens::Canvas::MultiplayerSearch::Args::StoredSearchArgs;
using ZuzezNet::PlayerInfoData;

namespace {

class StoredSearchOptionsTest : public TestSupport::EngineFixture {
protected:
    Platform::Storage::Settings& Store() { return Platform::Storage::Settings::Instance(); }
};

TEST_F(StoredSearchOptionsTest, SearchArgsUseTheirKeysAndLogEveryAccess) {
    StoredSearchArgs args;
    // Nothing is stored yet, so the caller's default comes back.
    EXPECT_EQ(args.Bet().ValueOr(100), 100);
    args.Bet().Set(500);
    args.PlayerCount().Set(3);
    EXPECT_EQ(Store().GetInt("search_bet"), 500);
    EXPECT_EQ(Store().GetInt("search_player_count"), 3);
    EXPECT_FALSE(args.Transferability().ValueOr(false));
    // Written past the class under its raw key, which shows that a flag is kept as an integer with
    // 1 read as true.
    Store().SetInt("search_attack_one", 1);
    EXPECT_TRUE(args.AttackOne().ValueOr(false));
    EXPECT_EQ(log.Lines().back(), "StoredValue AttackOne: ValueOr - True when default is False");
}

TEST_F(StoredSearchOptionsTest, EnemiesReadBackAsWrittenInTheirCompactForm) {
    StoredSessionEnemies enemies("session_enemies");
    EXPECT_TRUE(enemies.Enemies().empty());
    std::vector<PlayerInfoData> list{{17, "Оля", 3, 1500, 4, 9}, {-2, "Бот", 1, 0, 0, 0}};
    enemies.Update(list);
    EXPECT_EQ(Store().GetString("session_enemies"),
              R"([{"Name":"Оля","ID":17,"Level":3,"Balance":1500,"WinCount":4,"PlayedCount":9},)"
              R"({"Name":"Бот","ID":-2,"Level":1,"Balance":0,"WinCount":0,"PlayedCount":0}])");
    EXPECT_EQ(enemies.Enemies(), list);
}

TEST_F(StoredSearchOptionsTest, ABrokenStoredListReadsAsNoneWithOneWarning) {
    StoredSessionEnemies enemies("session_enemies");
    // In turn: no JSON at all, an object in place of the array, a number as the name, an id above
    // the 32-bit limit of 2147483647, missing fields, and an element that is not an object.
    for (const char* text :
         {"not json", "{}", R"([{"Name":5,"ID":1,"Level":1,"Balance":1,"WinCount":1,"PlayedCount":1}])",
          R"([{"Name":"a","ID":99999999999,"Level":1,"Balance":1,"WinCount":1,"PlayedCount":1}])",
          R"([{"Name":"a","ID":1}])", "[1]"}) {
        Store().SetString("session_enemies", text);
        auto before = log.Lines().size();
        EXPECT_TRUE(enemies.Enemies().empty()) << text;
        ASSERT_EQ(log.Lines().size(), before + 1) << text;
    }
}

TEST_F(StoredSearchOptionsTest, TheStoredListIsCappedAtThreeOpponents) {
    StoredSessionEnemies enemies("session_enemies");
    std::vector<PlayerInfoData> five;
    for (int i = 1; i <= 5; ++i)
        five.emplace_back(i, "p" + std::to_string(i), 1, 1, 1, 1);
    enemies.Update(five);
    EXPECT_EQ(enemies.Enemies().size(), 3u);
    // This text is stored without going through Update, so the limit has to hold on reading too.
    // Of five opponents the first three remain, the last of them with id 3.
    Store().SetString("session_enemies", StoredSessionEnemies::Write(five));
    auto read = enemies.Enemies();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].ID().Int(), 3);
}

} // namespace
