// The whole table at 1920x1080 in the software surface, mid-game with four seats; the picture is saved in
// the build folder (or ZUZEZ_SCREENSHOT_DIR) to be looked at, and checked for what lies where.
#include <gtest/gtest.h>

#include "FullTableSupport.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/ChatSystem/SayButton.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/BubbleMessageView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/OnWinPopupsGroup.h"

namespace TableTests {
namespace {

CardData C(Suit s, Rank r) { return {s, r}; }

class TableRenderTest : public FullTableFixture {
protected:
    TableRenderTest() : FullTableFixture(1920, 1080) {}

    Snapshot MidGame() {
        Snapshot s;
        s.trump = Suit::hearts;
        s.hands[1] = {C(Suit::hearts, Rank::C9),     C(Suit::clubs, Rank::Queen), C(Suit::sprades, Rank::C7),
                      C(Suit::diamonds, Rank::King), C(Suit::hearts, Rank::Jack), C(Suit::sprades, Rank::Ace)};
        s.hands[2] = {C(Suit::clubs, Rank::C6), C(Suit::clubs, Rank::C7), C(Suit::diamonds, Rank::C6),
                      C(Suit::diamonds, Rank::C7)};
        s.hands[3] = {C(Suit::sprades, Rank::C6), C(Suit::sprades, Rank::C8), C(Suit::sprades, Rank::C9),
                      C(Suit::diamonds, Rank::C8), C(Suit::diamonds, Rank::C9)};
        s.hands[4] = {C(Suit::clubs, Rank::C8), C(Suit::clubs, Rank::C9), C(Suit::clubs, Rank::C10)};
        s.field = {{C(Suit::diamonds, Rank::C10), C(Suit::diamonds, Rank::Ace)}, {C(Suit::clubs, Rank::Jack), {}}};
        s.deck = {C(Suit::sprades, Rank::C10), C(Suit::sprades, Rank::Jack), C(Suit::sprades, Rank::Queen),
                  C(Suit::hearts, Rank::C6),   C(Suit::hearts, Rank::C7),    C(Suit::hearts, Rank::C8)};
        s.trumpCard = C(Suit::hearts, Rank::Queen);
        s.discarded = {C(Suit::diamonds, Rank::Jack), C(Suit::diamonds, Rank::Queen)};
        s.attacker = 2;
        s.defender = 1;
        s.supply = {3, 4};
        return s;
    }
    Platform::Rendering::Pixel At(Platform::Vector2 canvasPoint) {
        return backend->Surface()->ReadPixel(static_cast<int>(canvasPoint.x), 1080 - static_cast<int>(canvasPoint.y));
    }
    static bool Felt(Platform::Rendering::Pixel p) { return p.g > p.r + 25 && p.g > p.b + 10; }
    static bool CardWhite(Platform::Rendering::Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
};

TEST_F(TableRenderTest, AFourSeatMidGameTableShowsCardsCounterNamesAndTimers) {
    for (auto* seat : content->TablePlayers())
        seat->SetShowProgressBar(true);
    auto snapshot = MidGame();
    // Оля has passed; Петя says something.
    snapshot.passed = {3};
    content->TablePlayers()[3]->Say(152);
    for (int i = 0; i < 10; ++i) {
        Render(snapshot);
        StepSeconds(0.08);
    }
    StepSeconds(1.2);
    Save("table-midgame.png");

    // The felt around the field, the field's cards on their slots.
    EXPECT_TRUE(Felt(At({960, 330})));
    auto& field = content->FightTableView();
    EXPECT_TRUE(CardWhite(At(field.GetSlot(0).Position() + Platform::Vector2{10, -60})));
    EXPECT_TRUE(CardWhite(At(field.GetSlot(1).SetCard()->GameObject().WorldPosition() + Platform::Vector2{0, -40})));
    EXPECT_TRUE(Felt(At(field.GetSlot(4).Position() + Platform::Vector2{0, -90})));
    // My hand: six face-up cards along the bottom.
    EXPECT_EQ(me->CardCount(), 6);
    for (auto* card : me->cardHolder->PeekAllCards()) {
        EXPECT_LT(card->GameObject().WorldPosition().y, 260);
        EXPECT_TRUE(card->ShownCard().has_value());
    }
    // The opponents' hands: face down, with the counts of the snapshot.
    EXPECT_EQ(content->TablePlayers()[1]->CardCount(), 4);
    EXPECT_EQ(content->TablePlayers()[2]->CardCount(), 5);
    EXPECT_EQ(content->TablePlayers()[3]->CardCount(), 3);
    // The deck's counter reads 7 and the trump card lies under the deck.
    EXPECT_EQ(content->Deck().deckCounter->countText->text, "7");
    EXPECT_EQ(content->Deck().TrumpCard()->ShownCard(), C(Suit::hearts, Rank::Queen));
    EXPECT_LT(content->Deck().GameObject().WorldPosition().x, 300);
    // Names on every seat; timer bars full.
    for (auto* seat : content->TablePlayers()) {
        EXPECT_FALSE(seat->PlayerData().Name().String().empty());
        EXPECT_TRUE(seat->ShowProgressBar());
        EXPECT_FLOAT_EQ(seat->TimerFill(), 1);
        auto bar = seat->timeProgress->GameObject().WorldPosition();
        auto pixel = At(bar);
        EXPECT_GT(pixel.g, 150) << seat->GameObject().Name();
        EXPECT_LT(pixel.r, 150) << seat->GameObject().Name();
    }
    // Оля's "Я пас!" stays up in a white bubble.
    auto& bubble = *content->TablePlayers()[2]->bubbleImage;
    EXPECT_EQ(bubble.TextElement()->text, "Я пас!");
    EXPECT_NEAR(bubble.GameObject().LocalScale().x, 1, 1e-3);
    EXPECT_TRUE(CardWhite(At(bubble.GameObject().WorldPosition() + Platform::Vector2{12, 12})));
    // As defender I may take: the button is in.
    EXPECT_TRUE(content->PassButton().IsShown());
    EXPECT_EQ(content->PassButton().text->text, "Беру");
}

// The banner lifts the table's bottom edge by 81: every part keeps to its own edge of what is left, so no
// card, plate or crown is under the banner or past the top.
TEST_F(TableRenderTest, ALiftedTableKeepsEveryPartInsideWhatIsLeft) {
    constexpr float Lift = 81;
    auto* rect = content->GameObject().GetRectTransform();
    rect->sizeDelta = {0, -Lift};
    rect->anchoredPosition = {0, Lift / 2};
    auto snapshot = MidGame();
    for (int i = 0; i < 10; ++i) {
        Render(snapshot);
        StepSeconds(0.08);
    }
    StepSeconds(1.2);
    Save("table-lifted.png");
    auto bounds = [](const Platform::UI::Graphic& g) {
        const auto& o = g.GameObject();
        return Platform::UI::Graphic::Bounds(o.LocalToWorld(), o.GetRectTransform()->GetRect());
    };
    auto inside = [&](const Platform::UI::Graphic& g) {
        auto b = bounds(g);
        return b.y >= Lift && b.y + b.height <= 1080 && b.x >= 0 && b.x + b.width <= 1920;
    };
    ASSERT_EQ(me->CardCount(), 6);
    for (auto* card : me->cardHolder->PeekAllCards())
        EXPECT_TRUE(inside(*card->cardImage)) << card->GameObject().Name();
    for (auto* seat : content->TablePlayers()) {
        EXPECT_TRUE(inside(*seat->crownPose)) << seat->GameObject().Name();
        EXPECT_TRUE(inside(*seat->timerBackplate)) << seat->GameObject().Name();
        EXPECT_TRUE(inside(*seat->defendingHoveringImage)) << seat->GameObject().Name();
    }
    EXPECT_TRUE(inside(*content->Deck().deckCounter->countText));
    // The beaten cards fly past the right edge, however turned, none left cut by it.
    EXPECT_GT(content->OutStack().GameObject().WorldPosition().x - 130, 1920);
    // The field stays in the middle of what is left.
    EXPECT_NEAR(content->FightTableView().GameObject().WorldPosition().y, Lift + (1080 - Lift) / 2 + 40, 1);
}

TEST_F(TableRenderTest, TheCoverChoiceDimsTheTableAndShowsItsCandidates) {
    auto snapshot = MidGame();
    snapshot.field = {{C(Suit::diamonds, Rank::C10), {}}, {C(Suit::clubs, Rank::Jack), {}}};
    for (int i = 0; i < 10; ++i) {
        Render(snapshot);
        StepSeconds(0.08);
    }
    StepSeconds(2.5);
    auto feltBefore = At({960, 330});
    // The trump 9♥ beats both attack cards: the dialog asks which one.
    DropAt(C(Suit::hearts, Rank::C9), content->FightTableView().GetSlot(3).Position());
    StepSeconds(0.5);
    Save("table-cover-dialog.png");
    auto& dialog = content->DialogCoverMultiply();
    ASSERT_TRUE(dialog.Show());
    EXPECT_LT(At({960, 330}).g, feltBefore.g);
    EXPECT_TRUE(CardWhite(At(dialog.viewCards[0]->GameObject().WorldPosition() + Platform::Vector2{0, -40})));
    EXPECT_FALSE(dialog.viewCards[2]->Active());
}

using TableContentTest = FullTableFixture;

// The seating fills the views [0], [0, 1] or [2, 0, 1] in turn order: from my left along the top edge.
TEST_F(TableContentTest, OpponentsSitAlongTheTopInTurnOrder) {
    const auto& seats = content->TablePlayers();
    auto x = [&](std::size_t i) { return seats[i]->GameObject().WorldPosition().x; };
    StepFrames(1);
    EXPECT_LT(x(3), x(1));
    EXPECT_LT(x(1), x(2));
    seats[3]->DisActivate();
    StepFrames(1);
    EXPECT_LT(x(1), 960);
    EXPECT_GT(x(2), 960);
    seats[2]->DisActivate();
    StepFrames(1);
    EXPECT_NEAR(x(1), 960, 60) << "one opponent sits opposite me";
}

TEST_F(TableContentTest, PartsAreThereOnceAndMyChatShowsInMyBubble) {
    EXPECT_EQ(content->OnWinPopupsGroup(), content->OnWinPopupsGroup());
    EXPECT_EQ(content->TablePlayers().size(), 4u);
    EXPECT_EQ(content->TablePlayers().front(), me);
    EXPECT_EQ(content->EnemyPlayers().size(), 3u);
    ChatSystem::SayButton::Say(150);
    EXPECT_EQ(me->bubbleImage->TextElement()->text, "Молодец");
    EXPECT_EQ(content->TablePlayers()[1]->bubbleImage->TextElement()->text, "");
}

} // namespace
} // namespace TableTests
