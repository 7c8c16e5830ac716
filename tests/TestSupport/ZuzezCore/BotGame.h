#pragma once
// A complete local game between seeded bots, every seat behind the rule checks, on a manual scheduler.
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TestSupport/ZuzezCore/ManualScheduler.h"
#include "ZuzezCore/Cards/Deck.h"
#include "ZuzezCore/GameTable/GamePlayers/Client/BotClient.h"
#include "ZuzezCore/GameTable/GamePlayers/Client/Decorator/RuledClient.h"
#include "ZuzezCore/GameTable/Table.h"
#include "ZuzezCore/GameTable/Tables/AutoRoundSwitchTable.h"
#include "ZuzezCore/GameTable/Tables/Delays/Delay.h"

namespace ZuzezCoreTests {

class SilentLog final : public ZuzezCore::Logging::Logger::ILog {
public:
    void Log(const std::string&) override {}
    bool Enabled() const override { return false; }
};

class SilentLogger final : public ZuzezCore::Logging::Logger::ILogger {
public:
    void Log(const ZuzezCore::Logging::Logger::ILogTaggable*, const std::string&,
             const ZuzezCore::Logging::Logger::LogParams*) override {}
    bool Enabled() const override { return false; }
};

struct BotGame {
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>();
    std::shared_ptr<ZuzezCore::GameTable::Table> table;
    std::shared_ptr<ZuzezCore::GameTable::Tables::AutoRoundSwitchTable> autoTable;

    // The bots' specified timing: think 2 to 5 s, poll every 0.8 s; the next bout 2 s after it became ready.
    // `log` receives the seats' rule-check lines; a silent one when absent.
    BotGame(std::uint32_t seed, int seats, ZuzezCore::Data::GameConfig config,
            std::shared_ptr<ZuzezCore::Logging::Logger::ILog> log = nullptr) {
        using namespace ZuzezCore;
        using namespace ZuzezCore::GameTable::GamePlayers::Client;
        std::vector<std::shared_ptr<RoundPlayers::IClient>> clients;
        if (!log) log = std::make_shared<SilentLog>();
        for (int i = 0; i < seats; ++i) {
            auto delay = std::make_shared<PlayerInput::Bot::BotDelay>(
                PlayerInput::Bot::BotDelay::Range(2, 5), PlayerInput::Bot::BotDelay::Range(0.05f, 0.1f),
                std::mt19937(seed * 7 + static_cast<std::uint32_t>(i)));
            auto bot = std::make_shared<BotClient>("Bot " + std::to_string(i), -i, delay, scheduler, 0.8f, config);
            clients.push_back(std::make_shared<Decorator::RuledClient>(
                bot, GameTable::ValidAction::ValidActions::Default(config), log));
        }
        Deck::Random trumpRandom(seed);
        auto deck = std::make_shared<Deck>(Deck::Generate(CardSet(), trumpRandom), Deck::Random(seed + 1));
        table = std::make_shared<GameTable::Table>(config, clients, std::make_shared<SilentLogger>(), deck,
                                                   [seed](std::size_t count) { return seed % count; });
        autoTable = GameTable::Tables::AutoRoundSwitchTable::Create(
            table, scheduler, std::make_shared<GameTable::Tables::Delays::Delay>([] { return 2.0f; }));
    }

    // Plays until the game ends or `limit` seconds of game time have passed; true when it ended.
    bool Play(double limit = 36000) {
        autoTable->StartNextRound();
        while (scheduler->Now() < limit) {
            scheduler->Advance(1.0);
            if (table->Snapshot()->IsGameEnded) return true;
        }
        return false;
    }

    // Ends the seats and runs what is still queued, so nothing is left behind.
    void Finish() {
        autoTable->Dispose();
        while (scheduler->RunNext()) {}
    }
};

// Every card of the deck is in exactly one place of the snapshot.
inline bool AccountsForAllCards(const ZuzezCore::Data::GameplayData& data) {
    std::vector<ZuzezCore::CardData> cards;
    for (const auto& seat : data.Players.All)
        cards.insert(cards.end(), seat.Cards.begin(), seat.Cards.end());
    cards.insert(cards.end(), data.DeckData.HiddenCards.begin(), data.DeckData.HiddenCards.end());
    if (data.DeckData.CurrentTrumpCard) cards.push_back(*data.DeckData.CurrentTrumpCard);
    const auto field = data.RoundData.FieldData.AllCards();
    cards.insert(cards.end(), field.begin(), field.end());
    cards.insert(cards.end(), data.OutStackedCards.begin(), data.OutStackedCards.end());
    std::set<std::pair<int, int>> distinct;
    for (const auto& c : cards)
        distinct.emplace(static_cast<int>(c.Suit), static_cast<int>(c.Rank));
    return cards.size() == 36 && distinct.size() == 36;
}

} // namespace ZuzezCoreTests
