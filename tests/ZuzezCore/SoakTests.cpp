/*
 * Plays whole games between bots and checks that they end, keep the deck complete, release the
 * table and have no move refused for a card that isn't held. The game number goes to BotGame and
 * also picks the seats and rules, so the number in a failure's trace is enough to repeat its
 * setup.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport/ZuzezCore/BotGame.h"

using namespace ZuzezCoreTests;

namespace {
// A small share in CI (smaller still in the unoptimised sanitizer build); ZUZEZ_SOAK_GAMES=10000 runs the full
// count.
int GameCount() {
    // Text that isn't a number gives 0 from atoi, and max raises that to one game.
    if (const char* text = std::getenv("ZUZEZ_SOAK_GAMES")) return std::max(1, std::atoi(text));
#ifdef NDEBUG
    return 240;
#else
    return 24;
#endif
}
} // namespace

TEST(Soak, SeededBotGamesAllEndAndAccountForEveryCard) {
    const int games = GameCount();
    int played = 0;
    for (int g = 0; g < games; ++g) {
        // Twelve games in a row cover each mix of 2 to 4 seats and the two rules. Game 7, for
        // example, has 3 seats, transfer on and attackOne off.
        const int seats = 2 + g % 3;
        const bool transfer = (g / 3) % 2 == 0;
        const bool attackOne = (g / 6) % 2 == 0;
        SCOPED_TRACE(::testing::Message()
                     << "game " << g << " seats " << seats << " transfer " << transfer << " attackOne " << attackOne);
        // Declared outside the inner scope so that it can be asked after the game has been
        // destroyed.
        std::weak_ptr<ZuzezCore::GameTable::Table> alive;
        {
            BotGame game(static_cast<std::uint32_t>(g), seats, ZuzezCore::Data::GameConfig(transfer, attackOne, 6, 6));
            alive = game.table;
            // Stays false after the first bad snapshot, so a later good one can't hide it.
            bool cardsOk = true;
            auto check = game.autoTable->StateUpdated(
                [&](const ZuzezCore::Data::GameplayData& data) { cardsOk = cardsOk && AccountsForAllCards(data); });
            const bool ended = game.Play();
            ASSERT_TRUE(ended);
            ASSERT_TRUE(cardsOk);
            const auto last = game.table->GameplayData();
            EXPECT_TRUE(last.IsGameEnded);
            EXPECT_FALSE(last.NextRoundReady);
            EXPECT_LE(last.Players.InGame().size(), 1u);
            game.Finish();
            ++played;
        }
        // Nothing keeps a finished game alive.
        ASSERT_TRUE(alive.expired());
    }
    EXPECT_EQ(played, games);
}

TEST(Soak, BotsNeverTryACardTheyNoLongerHold) {
    struct Refusals final : ZuzezCore::Logging::Logger::ILog {
        void Log(const std::string& line) override {
            if (line.find("Player has not card") != std::string::npos) ++missing;
            if (line.find("(Result error:") != std::string::npos) ++refused;
            ++lines;
        }
        int missing = 0, refused = 0, lines = 0;
    };
    for (std::uint32_t g = 0; g < 12; ++g) {
        SCOPED_TRACE(::testing::Message() << "game " << g);
        auto log = std::make_shared<Refusals>();
        BotGame game(g, 2 + static_cast<int>(g % 3), ZuzezCore::Data::GameConfig(g % 2 == 0, false, 6, 6), log);
        ASSERT_TRUE(game.Play());
        game.Finish();
        // Guards the next check, which would also pass if the log had received nothing.
        EXPECT_GT(log->lines, 0);
        EXPECT_EQ(log->missing, 0) << log->refused << " refused moves";
    }
}
