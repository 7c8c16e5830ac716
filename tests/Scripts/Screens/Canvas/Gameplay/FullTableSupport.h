/*
 * Builds the complete table once per test and redraws it from snapshots. A test fills a Snapshot
 * and passes it to Render, which turns it into GameplayData, stores that in the scripted table and
 * hands the same data to each view in turn. The role queries look into that table when asked, so
 * they answer for the snapshot drawn last. Moves made through the table end as text in the
 * representer and change nothing, so a test shows their effect by rendering another snapshot.
 * SetUp has to run before Render, and the first Render fixes the trump for the hand.
 */
#pragma once
// The whole table template on a 1920x1080 surface with four seats given their players, a scripted read-only
// table, a recording participant and the role queries read from the scripted snapshot; Render draws a
// snapshot through the table views in the order the game's drawing pass uses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Rendering/Renderer.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/CardPool.h"
#include "Scripts/Screens/Canvas/Gameplay/Crowner.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameTableContent.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"
#include "Scripts/Screens/Canvas/Gameplay/OutStackView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/IMeRoles.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/MeTablePlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/ThrowJudge.h"
#include "Scripts/Screens/Canvas/Gameplay/UI/PassButtonView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/Components/PassButtons/PassButtons.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/Components/PlayerHighlights.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/ViewCards.h"
#include "Scripts/UI/DialogWindow/AbstractDialog.h"
#include "Scripts/UI/Popups/INotifyPopup.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "TestSupport/FakeScreens.h"
#include "TestSupport/UiFixture.h"
#include "ZuzezCore/Data/GameConfig.h"
#include "ZuzezCore/IReadonlyTable.h"

namespace TableTests {

using ZuzezCore::CardData;
using ZuzezCore::Rank;
using ZuzezCore::Suit;
using ZuzezCore::Data::GameplayData;
using ZuzezCore::Data::PlayerIdData;
namespace PB = Screens::Canvas::Gameplay::ViewLogic::GameplayViews::DataBased::Components::PassButtons;

class ScriptedTable final : public ZuzezCore::IReadonlyTable {
public:
    // The valid actions are built from this value once, in SetUp.
    ZuzezCore::Data::GameConfig config{true, false, 6, 6};
    ZuzezCore::Data::GameplayData data;
    // Both getters return copies, so a caller's result stays as it was when Render replaces the
    // data.
    ZuzezCore::Data::GameConfig GameConfig() const override { return config; }
    ZuzezCore::Data::GameplayData GameplayData() const override { return data; }
};

// Keeps one text per move in call order, so a test can compare the whole list, including moves
// that should not have happened.
struct RecordingRepresenter final : Gameplay::TableViewPlayer::IPlayerRepresenter {
    std::vector<std::string> moves;
    void TryPassTurn() override { moves.push_back("pass"); }
    void DefendByCard(const CardData& card, int place) override {
        moves.push_back("defend " + card.ToString() + " " + std::to_string(place));
    }
    void TranslateByCard(const CardData& card) override { moves.push_back("translate " + card.ToString()); }
    void AttackByCard(const CardData& card) override { moves.push_back("attack " + card.ToString()); }
};

// With the defaults here and in Snapshot, player 1 is the defender and not the main attacker; a
// snapshot with attacker = 1 turns the second answer true.
struct ScriptedRoles final : Gameplay::TableViewPlayer::IMeRoles {
    // Both queries dereference this without a check, so it has to be set before anyone asks; SetUp
    // does that before me->Init receives the roles.
    const ScriptedTable* table = nullptr;
    int me = 1;
    bool IsMeDefender() const override { return table->data.RoundData.Players.Defender.Id == me; }
    bool IsMeMainAttacker() const override { return table->data.RoundData.Players.MainAttacker.Id == me; }
};

// The index must be 0 to 4. Seats and snapshots both take their players from here, so they agree
// on the id as well as the name.
inline PlayerIdData Player(int i) {
    static const char* names[] = {"", "Вы", "Вася", "Оля", "Петя"};
    return {i, names[i]};
}

// One snapshot, written as the test reads: hands, field slots, deck, discard pile, roles.
struct Snapshot {
    // Keyed by player id. Render looks up the player of each of the four seats, and only ids
    // listed here are put into the built data.
    std::map<int, std::vector<CardData>> hands;
    // Each pair is the attacking card and the card covering it; nullopt leaves that half of the
    // slot empty.
    std::vector<std::pair<std::optional<CardData>, std::optional<CardData>>> field;
    std::vector<CardData> deck;
    std::optional<CardData> trumpCard;
    Suit trump = Suit::hearts;
    std::vector<CardData> discarded;
    // The default roles match ScriptedRoles::me, so a plain snapshot has me defending against
    // player 2.
    int attacker = 2, defender = 1;
    std::vector<int> passed;
    std::vector<int> supply;

    // Leaves the snapshot unchanged, so a test can alter one field and build again.
    GameplayData Build() const {
        using namespace ZuzezCore::Data;
        std::vector<Player::PlayerGameplayData> all;
        for (auto& [id, cards] : hands)
            all.emplace_back(TableTests::Player(id), cards, Players::PlayerState::InGame);
        std::vector<SlotData> slots;
        // Every attacking card is credited to the main attacker and every covering card to the
        // defender; cards thrown in by a supply player cannot be told apart here.
        for (auto& [a, d] : field)
            slots.emplace_back(a ? std::optional<ThrownCard>(ThrownCard(*a, attacker)) : std::nullopt,
                               d ? std::optional<ThrownCard>(ThrownCard(*d, defender)) : std::nullopt);
        // Fills up to six slots: two given pairs are followed by four empty slots, while six or
        // more pairs are left as they are.
        while (slots.size() < 6)
            slots.emplace_back();
        std::vector<PlayerIdData> passedIds, supplyIds;
        for (int p : passed)
            passedIds.push_back(TableTests::Player(p));
        for (int p : supply)
            supplyIds.push_back(TableTests::Player(p));
        RoundData round(
            1, RoundPlayersData(TableTests::Player(attacker), supplyIds, TableTests::Player(defender), passedIds),
            FieldData(slots), {});
        return GameplayData(7, DeckData(trump, deck, trumpCard), round, Players::PlayersData(all, {}), discarded, false,
                            false);
    }
};

class FullTableFixture : public TestSupport::UiFixture {
protected:
    FullTableFixture() = default;
    // Lets a test lay out the same table on a surface of another size.
    FullTableFixture(int width, int height) : UiFixture(width, height) {}

    void SetUp() override {
        content = &Gameplay::GameTableContent::Build(*canvas);
        me = &content->MePlayer();
        // The context takes plain addresses of the field, the toasts and the text mapper, so these
        // have to live as long as my view uses them.
        me->SetContext(std::make_shared<Gameplay::TableViewPlayer::MeTablePlayerView::Context>(
            &content->FightTableView(), &toasts, &textMapper,
            Gameplay::TableViewPlayer::CardSuspendMoveEmulator::Params{0.35f}));
        auto& seats = content->TablePlayers();
        std::map<std::int32_t, Platform::Ref<Gameplay::TableViewPlayer::PlayerView>> map;
        // Seat 0 gets id 1, the id that the roles, the judge and the pass button treat as me. The
        // third argument is the level, so the seats show 3, 7, 11 and 15.
        for (int i = 0; i < 4; ++i) {
            seats[i]->Activate(std::make_shared<Gameplay::TableViewPlayer::PlayerView::Context>(
                &avatars, ZuzezNet::PlayerInfoData(i + 1, Player(i + 1).Name, 3 + 4 * i, 0, 0, 0),
                Gameplay::TableViewPlayer::AvatarTintParams{}));
            map[i + 1] = Platform::RefOf(seats[i]);
        }
        views.emplace(std::move(map));
        content->HighlightDefendingPlayerAvatar().Init(seats);
        // The game screen gives the dialogs their backplate.
        auto& host = canvas->AddComponent<Tolvix::Framework::Nodes::NodeBehaviour<>>();
        auto dialogContext =
            std::make_shared<DefaultNamespace::DialogWindow::AbstractDialog::Context>(&content->DialogBackplate());
        content->DialogCoverMultiply().AttachTo(&host, dialogContext);
        content->DialogDefendOrTranslate().AttachTo(&host, dialogContext);
        // The lambda captures this and asks content for a card view, so the registry must not be
        // used after the fixture is gone.
        registry = std::make_unique<Gameplay::ViewLogic::GameplayViews::DataBased::ViewCards>(
            [this](const CardData& card) { return &content->CardPool().Generate(card); });
        table = std::make_shared<ScriptedTable>();
        roles.table = table.get();
        // One set of rules is shared by the judge and the pass button, so both decide by the same
        // config.
        rules = std::make_shared<const ZuzezCore::GameTable::ValidAction::ValidActions>(
            ZuzezCore::GameTable::ValidAction::ValidActions::Default(table->config));
        judge = std::make_shared<Gameplay::TableViewPlayer::ThrowJudge>(Player(1), table, rules);
        highlights.emplace(content->Crowner(), content->HighlightDefendingPlayerAvatar());
        auto& sound = Platform::UI::DefaultControls::CreateRect(*canvas, "Sound", {}, {10, 10});
        audio = &sound.AddComponent<Platform::Audio::AudioSource>();
        passButton = PB::HintPassButton::Make(content->PassButton(), rules, Player(1), *audio, nullptr, toasts);
    }

    // The drawing pass: deck, seats, role markers, field, discard pile, pass button.
    void Render(const Snapshot& snapshot) {
        // Stored before anything is drawn, so a view that asks for roles during this pass already
        // gets the new ones. The reference below stays valid because later calls assign into the
        // same object.
        table->data = snapshot.Build();
        const auto& data = table->data;
        // My view needs the trump, which is first known from a snapshot, so its Init waits until
        // here and runs once. A later snapshot with another trump does not repeat it.
        if (!initialized) {
            me->Init(representer, *registry, roles, data.DeckData.Trump, judge);
            initialized = true;
        }
        auto& field = content->FightTableView();
        if (!field.Initialized()) field.Init(data.DeckData.Trump);
        content->Deck().Render(data.DeckData, *registry);
        for (const auto& view : views->All()) {
            auto& seat = *view;
            // Rebuilt from what the seat itself was activated with, then compared with the ids in
            // the snapshot.
            PlayerIdData id(seat.PlayerData().ID(), seat.PlayerData().Name().String());
            const auto& player = data.Players.WithId(id);
            const auto& roundPlayers = data.RoundData.Players;
            seat.Render(player, *registry);
            bool passed = std::find(roundPlayers.PassedPlayers.begin(), roundPlayers.PassedPlayers.end(), id) !=
                          roundPlayers.PassedPlayers.end();
            // The three overloads draw different things: the cards, the phrase for defending or
            // passing, and whether the player is still in the game. Build marks everyone InGame,
            // so the last one gets true here.
            seat.Render(roundPlayers.Defender == id, passed);
            seat.Render(player.PlayerState == ZuzezCore::Data::Players::PlayerState::InGame);
        }
        highlights->Render(data.RoundData.Players, *views);
        field.Render(data.RoundData.FieldData, *registry);
        content->OutStack().Render(data.OutStackedCards, *registry);
        passButton->Render(data);
    }

    // The view of a card in my hand.
    Gameplay::Cards::ViewCard* MyCard(CardData card) {
        for (auto* v : me->cardHolder->PeekAllCards())
            if (v->ShownCard() == card) return v;
        return nullptr;
    }

    // Drags a card of my hand so that the pointer ends at `to`, and lets go.
    void DropAt(CardData card, Platform::Vector2 to) {
        auto* view = MyCard(card);
        // A failed ASSERT leaves only this function, so the calling test goes on without the drag.
        ASSERT_NE(view, nullptr) << card.ToString();
        Drag(view->GameObject().WorldPosition(), to, 4);
    }

    void Save(const std::string& name) {
        // The variable is checked first because a std::string must not be built from a null
        // pointer. The name has to bring its own extension.
        std::string dir = std::getenv("ZUZEZ_SCREENSHOT_DIR") ? std::getenv("ZUZEZ_SCREENSHOT_DIR") : ZUZEZ_BUILD_DIR;
        backend->Surface()->SavePng(dir + "/" + name);
    }

    TestSupport::FakeAvatarLoader avatars;
    TestSupport::RecordingNotifyPopup toasts;
    Miscs::CardThrowResultTextMappers::CardThrowResultTextMapperRus textMapper;
    Gameplay::GameTableContent* content = nullptr;
    Gameplay::TableViewPlayer::MeTablePlayerView* me = nullptr;
    // Empty until SetUp has activated the seats it is built from.
    std::optional<Gameplay::GameplayAdapter::PlayerViews> views;
    std::unique_ptr<Gameplay::ViewLogic::GameplayViews::DataBased::ViewCards> registry;
    // Shared with the judge, while roles keeps only a raw pointer; Render changes the contents and
    // never the object.
    std::shared_ptr<ScriptedTable> table;
    ScriptedRoles roles;
    RecordingRepresenter representer;
    std::shared_ptr<const ZuzezCore::GameTable::ValidAction::ValidActions> rules;
    std::shared_ptr<Gameplay::TableViewPlayer::ThrowJudge> judge;
    std::optional<Gameplay::ViewLogic::GameplayViews::DataBased::Components::PlayerHighlights> highlights;
    Platform::Audio::AudioSource* audio = nullptr;
    std::shared_ptr<PB::HintPassButton> passButton;
    // Set by the first Render so that me->Init runs once per test.
    bool initialized = false;
};

} // namespace TableTests
