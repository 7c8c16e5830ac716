/*
 * Drives the seat, the hand, the speech bubble, the sounds and the role markers frame by frame and
 * checks what they show. Each fixture builds its parts from the table templates; a test then calls
 * a view, steps frames or seconds and reads the result, because much of the work happens on later
 * frames. The seat's timer is measured against a manual wall clock that a test moves itself, while
 * its countdown runs on stepped real time. Settings flags, the current clock and the chat stream
 * are reached through static calls, so they are shared beyond a single fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Platform/Audio/AudioPlays.h"
#include "Platform/Services/WallClock.h"
#include "Platform/Tweening/Tween.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/ChatSystem/SayButton.h"
#include "Scripts/Player/Legacy/LegacyViewPlayer.h"
#include "Scripts/Screens/Canvas/Gameplay/Crowner.h"
#include "Scripts/Screens/Canvas/Gameplay/DeckView.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"
#include "Scripts/Screens/Canvas/Gameplay/FightTableView.h"
#include "Scripts/Screens/Canvas/Gameplay/GameplayAdapter/PlayerViews.h"
#include "Scripts/Screens/Canvas/Gameplay/TableTemplates.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/BubbleMessageView.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerCardHolder.h"
#include "Scripts/Screens/Canvas/Gameplay/TableViewPlayer/PlayerView.h"
#include "Scripts/Screens/Canvas/Gameplay/ViewLogic/GameplayViews/DataBased/Components/PlayerHighlights.h"
#include "Scripts/Sound/SoundPlayer.h"
#include "Scripts/Sound/TableSounds.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "TableTestSupport.h"
#include "TestSupport/FakeAvatarLoader.h"
#include "ZuzezNet/Wire.h"

namespace TableTests {
namespace {

using namespace Gameplay::TableViewPlayer;
namespace Templates = Gameplay::TableTemplates;
using Popups::PopupSettings;
using Popups::Setting;
using ZuzezCore::Data::PlayerIdData;

// A single hand low on the canvas, with no seat around it.
class HandTest : public TableFixture {
protected:
    HandTest() {
        Templates::HandLook look;
        look.position = {0, -380};
        hand = &Templates::Hand(*canvas, look);
    }
    // Reads the hand as the player sees it, by world x and not by the holder's own order. Cards
    // must have finished sliding before the call, or the positions are those of the movement.
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        auto views = hand->PeekAllCards();
        std::sort(views.begin(), views.end(), [](auto* a, auto* b) {
            return a->GameObject().WorldPosition().x < b->GameObject().WorldPosition().x;
        });
        for (auto* v : views)
            out.push_back(v->CurrentState()->ToString());
        return out;
    }
    PlayerCardHolder* hand = nullptr;
};

// The numbers in the texts are suit and rank: hearts is 2, C6 is 0 and Ace is 8. Hearts being
// trump, its two cards lead; clubs with 0 then comes before sprades with 3.
TEST_F(HandTest, MyHandIsSortedTrumpsFirstThenBySuitAndRankAndDrawnLeftToRight) {
    hand->SetTrump(Suit::hearts);
    std::vector<ViewCard*> views;
    for (auto card : {C(Suit::clubs, Rank::C7), C(Suit::hearts, Rank::Ace), C(Suit::sprades, Rank::C6),
                      C(Suit::hearts, Rank::C6), C(Suit::diamonds, Rank::Jack)})
        views.push_back(&NewCard(card));
    // The last card, the Jack of diamonds, is turned face down before it joins the hand. It is
    // then expected between the trumps and the open side suits.
    views.back()->SetCurrentState(ViewCard::State::hidden());
    hand->AddCards(views);
    // Added cards are taken in on the next frame, so the count is still 0 right after the call.
    EXPECT_EQ(hand->CardsCount(), 0);
    StepFrames(1);
    EXPECT_EQ(hand->CardsCount(), 5);
    // Gives the cards time to slide to their places before their x is compared.
    StepSeconds(0.6);
    EXPECT_EQ(Order(), (std::vector<std::string>{"(hearts C6, 2 0)", "(hearts Ace, 2 8)", "(hidden)", "(clubs C7, 0 1)",
                                                 "(sprades C6, 3 0)"}));
    // The rightmost is drawn last.
    auto& siblings = hand->cardHoldParent->Children();
    // A later sibling is drawn over an earlier one, so x has to grow along the list for each card
    // to overlap its left neighbour.
    for (std::size_t i = 1; i < siblings.size(); ++i)
        EXPECT_LT(siblings[i - 1]->WorldPosition().x, siblings[i]->WorldPosition().x);
}

TEST_F(HandTest, ADraggedCardStaysWithTheFingerAndFliesBackAfterwards) {
    auto& view = NewCard(C(Suit::clubs, Rank::C7));
    // The card has to be draggable before the pointer goes down, or the press would not pick it
    // up.
    view.Dragable().SetActive(true);
    hand->AddCards({&view});
    // The card must be at rest here, since this position is both where the press lands and where
    // the return is measured.
    StepSeconds(3);
    auto home = view.GameObject().WorldPosition();
    backend->PointerDown(home);
    // Press and move each get a frame of their own, so the drag has begun before the pointer
    // travels.
    StepFrames(1);
    backend->PointerMove(home + Platform::Vector2{200, 300});
    StepFrames(1);
    auto held = view.GameObject().WorldPosition();
    // Half a second is time enough for the hand's layout to pull the card back if it did not leave
    // a held card alone.
    StepSeconds(0.5);
    EXPECT_EQ(view.GameObject().WorldPosition(), held);
    backend->PointerUp(home + Platform::Vector2{200, 300});
    StepSeconds(2);
    EXPECT_LT(Platform::Vector2::Distance(view.GameObject().WorldPosition(), home), 0.5f);
}

TEST_F(HandTest, TakingOutFailsClearlyAndARandomPickFromOneIsThatOne) {
    try {
        hand->GetRandomCard(false);
        ADD_FAILURE();
    } catch (const System::InvalidOperationException& e) {
        // The message carries the path of the holder in the scene, which tells which hand was
        // empty.
        EXPECT_EQ(e.Message(), "Card holder has no cards: Canvas/Hand");
    }
    // On an empty hand a lookup by state fails with a different exception than the random pick
    // does.
    EXPECT_THROW(hand->GetCard(ViewCard::State::hidden(), false), System::NullReferenceException);
    auto& view = NewCard(C(Suit::clubs, Rank::C7));
    hand->AddCards({&view});
    StepFrames(1);
    // With a card in the hand, asking for one that is not there is an invalid operation and not a
    // null reference.
    EXPECT_THROW(hand->GetCard(C(Suit::clubs, Rank::C8), false), System::InvalidOperationException);
    EXPECT_EQ(&hand->GetRandomCard(false), &view);
    // Taking a card out counts at once, unlike adding, which waits for a frame.
    EXPECT_EQ(hand->CardsCount(), 0);
}

// Follows one reveal along its timeline: a card leaves the hand after about 1 s, is up and open
// 0.2 s later, and after another second is face down and on its way back into the hand.
TEST_F(HandTest, AnOpponentsRevealLiftsShowsAndReturnsTheCardFaceDown) {
    std::vector<ViewCard*> views;
    for (int i = 0; i < 3; ++i) {
        views.push_back(&NewCard(C(Suit::clubs, static_cast<Rank>(i))));
        views.back()->SetCurrentState(ViewCard::State::hidden());
    }
    hand->AddCards(views);
    StepSeconds(3);
    // The resting height is kept for every card because the one to be lifted is not known
    // beforehand.
    std::map<ViewCard*, float> rest;
    for (auto* v : views)
        rest[v] = v->GameObject().LocalPosition().y;
    // The hand holds only clubs C6, C7 and C8, so the revealed diamonds C6 is none of them: some
    // hidden card is lifted and made to show that face.
    auto reveal = hand->ShowTrump(C(Suit::diamonds, Rank::C6), false);
    // The extra frame takes the step past the boundary instead of landing exactly on it.
    StepSeconds(1.0 + Frame);
    ASSERT_EQ(hand->CardsCount(), 2);
    ViewCard* lifted = nullptr;
    for (auto* v : views)
        if (!hand->Holds(*v)) lifted = v;
    ASSERT_NE(lifted, nullptr);
    auto y0 = rest[lifted];
    StepSeconds(0.2 + Frame);
    EXPECT_NEAR(lifted->GameObject().LocalPosition().y, y0 + 100, 1);
    EXPECT_EQ(lifted->ShownCard(), C(Suit::diamonds, Rank::C6));
    StepSeconds(0.7 + 0.3);
    EXPECT_EQ(lifted->CurrentState(), &ViewCard::State::hidden());
    // The card rejoins through the same deferred add, so a few frames pass before the count is 3
    // again.
    StepFrames(3);
    EXPECT_TRUE(reveal.IsCompleted());
    EXPECT_EQ(hand->CardsCount(), 3);
    // An opponent's card must not become draggable by having been shown.
    EXPECT_FALSE(lifted->Dragable().Active());
}

// One opponent's seat, activated for player 7, with the wall clock standing at 18:20:05. Timer
// starts in the tests are minutes and seconds within the hour, so Timer(20, 5, n) starts right
// now.
class SeatTest : public TableFixture {
protected:
    SeatTest() {
        clock = std::make_shared<Platform::Services::ManualWallClock>(
            Platform::Services::ManualWallClock::At(2026, 12, 27, 18, 20, 5));
        // Set as the current clock before the seat exists, so no part of the seat can see the real
        // time.
        Platform::Services::IWallClock::SetCurrent(clock);
        Templates::SeatLook look;
        look.position = {0, 300};
        look.hand.position = {0, -150};
        look.hand.scale = 0.5f;
        seat = &Templates::EnemySeat(*canvas, "Enemy", look);
        seat->Activate(std::make_shared<PlayerView::Context>(&avatars, ZuzezNet::PlayerInfoData(7, "Ира", 12, 0, 0, 0),
                                                             AvatarTintParams{}));
    }

    // Writes the message as bytes and parses it back, since the data is constructed from its wire
    // form: player id, one byte each for minute and second, then the duration. Values that are not
    // real times, such as minute 60, pass through unchanged for the seat to judge.
    static ZuzezNet::Data::StartTimerForPlayerData Timer(int minute, int second, int duration) {
        ZuzezNet::Bytes bytes;
        ZuzezNet::Wire::AppendInt32(bytes, 7);
        bytes.push_back(static_cast<std::uint8_t>(minute));
        bytes.push_back(static_cast<std::uint8_t>(second));
        ZuzezNet::Wire::AppendInt32(bytes, duration);
        std::int64_t offset = 0;
        return ZuzezNet::Data::StartTimerForPlayerData(bytes, offset);
    }
    // The wall clock moves in whole seconds, a second of frames at a time.
    void Advance(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the frames run, so those frames already draw the new second.
            clock->Advance(std::chrono::seconds(1));
            StepFrames(60);
        }
    }

    TestSupport::FakeAvatarLoader avatars;
    // Shared with the global current clock. A test that replaces it has to set both, or Advance
    // would move a clock nobody reads.
    std::shared_ptr<Platform::Services::ManualWallClock> clock;
    EnemyPlayerView* seat = nullptr;
};

TEST_F(SeatTest, ActivationFillsNameLevelAndAvatar) {
    EXPECT_TRUE(seat->GameObject().ActiveSelf());
    EXPECT_EQ(seat->GameObject().Name(), "Ира");
    // The argument true includes inactive objects, so a hidden label is still found.
    auto texts = seat->GameObject().GetComponentsInChildren<Platform::UI::Text>(true);
    // Labels are found by object name; a wrong name gives "missing", which shows up in the failed
    // comparison.
    auto text = [&](const char* name) {
        for (auto* t : texts)
            if (t->GameObject().Name() == name) return t->text;
        return std::string("missing");
    };
    EXPECT_EQ(text("TextName"), "Ира");
    EXPECT_EQ(text("TextLevel"), "Урн. 12");
    // Exactly one avatar is requested, for this player's id.
    EXPECT_EQ(avatars.requested, std::vector<std::int32_t>{7});
    EXPECT_EQ(seat->PlayerData().ID(), 7);
}

TEST_F(SeatTest, ATimerEmptiesEvenlyAndAStopLeavesAFullBarForGood) {
    // The start equals the present time, so nothing has run off yet; after 15 of 30 seconds half
    // the bar is left.
    seat->SetTimer(Timer(20, 5, 30));
    EXPECT_FLOAT_EQ(seat->TimerFill(), 1);
    Advance(15);
    EXPECT_NEAR(seat->TimerFill(), 0.5f, 0.01f);
    seat->StopTimer();
    // The stopped timer would have 14 of its 30 seconds left by now, so a full bar shows that it
    // no longer drives the fill.
    Advance(1);
    EXPECT_FLOAT_EQ(seat->TimerFill(), 1);
}

TEST_F(SeatTest, OnlyTheNewestTimerDrivesTheBar) {
    seat->SetTimer(Timer(20, 5, 30));
    Advance(10);
    seat->SetTimer(Timer(20, 15, 10));
    Advance(5);
    EXPECT_NEAR(seat->TimerFill(), 0.5f, 0.01f);
}

TEST_F(SeatTest, AStartInThePreviousHourIsTakenAsSuch) {
    // 18:20:05 now; a start of 59:55 lies 20 min 10 s ago in the previous hour, not 39 min ahead.
    clock = std::make_shared<Platform::Services::ManualWallClock>(
        Platform::Services::ManualWallClock::At(2026, 12, 28, 0, 0, 5));
    // Replaced after the seat was built, which works because the timer asks for the current clock
    // when it needs the time.
    Platform::Services::IWallClock::SetCurrent(clock);
    // It is now 00:00:05, so 59:55 can only mean 23:59:55 on the day before. Ten of the 20 seconds
    // are gone, leaving half the bar, and the step back crosses midnight as well as the hour.
    seat->SetTimer(Timer(59, 55, 20));
    StepFrames(2);
    EXPECT_NEAR(seat->TimerFill(), 0.5f, 0.01f);
}

TEST_F(SeatTest, BadStartsAndEmptyDurationsLeaveAFullBar) {
    // Minute 60 does not exist, so the timer is refused: the bar stays full and the log names the
    // values received.
    seat->SetTimer(Timer(60, 0, 30));
    Advance(1);
    EXPECT_FLOAT_EQ(seat->TimerFill(), 1);
    auto errors = log.Lines(Platform::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Unrepresantable start minute 60 and seconds 0, duration 30"), std::string::npos);
    // Zero seconds leaves no share to compute, so the bar is full instead of a division by zero.
    seat->SetTimer(Timer(20, 5, 0));
    Advance(1);
    EXPECT_FLOAT_EQ(seat->TimerFill(), 1);
}

TEST_F(SeatTest, ACountdownIsFullAtOnceLosesAShareEachRealSecondAndAResetFillsItForGood) {
    Engine().SetTimeScale(0.25f); // it counts real seconds, not game time
    // Moves the bar off full first, so the check after the next call proves that the countdown
    // itself filled it.
    seat->SetTime(0.6f);
    seat->SetCountDownTimer(4);
    EXPECT_FLOAT_EQ(seat->TimerFill(), 1);
    // The half second puts the later checks between ticks: at 1.5 s one of four shares is gone,
    // 0.75, and at 2.5 s two are, 0.5.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(seat->TimerFill(), 1);
    for (float expected : {0.75f, 0.5f}) {
        StepSeconds(1);
        EXPECT_FLOAT_EQ(seat->TimerFill(), expected);
    }
    seat->ResetCountDown();
    EXPECT_FLOAT_EQ(seat->TimerFill(), 1);
    // Long enough for the remaining ticks of the old countdown, none of which may touch the bar.
    StepSeconds(3);
    EXPECT_FLOAT_EQ(seat->TimerFill(), 1);

    // A new countdown replaces a running one; an empty bar ends it.
    seat->SetCountDownTimer(2);
    StepSeconds(1.5);
    // Starts over with three shares while the two second countdown still has one to go; after 3 s
    // the bar is empty.
    seat->SetCountDownTimer(3);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(seat->TimerFill(), 0);
    // Sets a value by hand so that any leftover tick would be seen to change it.
    seat->SetTime(0.5f);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(seat->TimerFill(), 0.5f) << "the ended countdown no longer touches the bar";
    // No seconds at all: empty at the first tick.
    seat->SetCountDownTimer(0);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(seat->TimerFill(), 0);
}

TEST_F(SeatTest, ACountdownOfASeatDestroyedMeanwhileEndsQuietly) {
    seat->SetCountDownTimer(5);
    // The countdown still has ticks to come when its seat goes; two of them fall due below and
    // must end without an error.
    Engine().GetScene().Destroy(seat->GameObject());
    StepSeconds(2);
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty());
}

TEST_F(SeatTest, FindTakesTheSeatsPartsFromItsChildrenAndNamesAMissingOne) {
    // Remembers the parts the template wired up, clears them and lets Find look for them again, so
    // it has to arrive at the very same objects.
    auto* avatar = seat->avatar;
    auto* bubble = seat->bubbleImage;
    auto* hand = seat->cardHolder;
    seat->avatar = nullptr;
    seat->bubbleImage = nullptr;
    seat->cardHolder = nullptr;
    seat->Find();
    EXPECT_EQ(seat->avatar, avatar);
    EXPECT_EQ(seat->bubbleImage, bubble);
    EXPECT_EQ(seat->cardHolder, hand);

    auto& bare = Platform::UI::DefaultControls::CreateRect(*canvas, "Bare", {}, {10, 10});
    bare.SetActive(false);
    auto& view = bare.AddComponent<EnemyPlayerView>();
    // The bare object has no children to search, so Find throws and leaves the avatar unset.
    EXPECT_THROW(view.Find(), System::NullReferenceException);
    EXPECT_EQ(view.avatar, nullptr);
}

// The same four raw seats serve every case. Each new PlayerViews therefore has to set visibility
// afresh, both showing the seats in use and hiding those left over from a larger game.
TEST_F(SeatTest, ThePlayerListFormSeatsFourInTheOrder0312HidesTheRestAndNamesAMissingSeat) {
    using Gameplay::GameplayAdapter::PlayerViews;
    std::vector<PlayerViews::ViewRef> raw;
    for (int i = 0; i < 4; ++i) {
        Templates::SeatLook look;
        raw.push_back(Platform::RefOf<PlayerView>(&Templates::EnemySeat(*canvas, "Raw " + std::to_string(i), look)));
    }
    auto players = [](int count) {
        std::vector<ZuzezNet::PlayerInfoData> list;
        for (int i = 0; i < count; ++i)
            list.emplace_back(100 + i, "Игрок " + std::to_string(i), 1, 0, 0, 0);
        return list;
    };
    const struct {
        int players;
        // With four players, player 1 sits on raw seat 3, player 2 on seat 1 and player 3 on seat
        // 2. With three or two players the raw order is kept.
        std::vector<int> seatOf; // raw seat of each player in turn
    } cases[] = {{4, {0, 3, 1, 2}}, {3, {0, 1, 2}}, {2, {0, 1}}};
    for (const auto& c : cases) {
        PlayerViews views(players(c.players), raw, &avatars, AvatarTintParams{});
        EXPECT_EQ(views.All().size(), static_cast<std::size_t>(c.players));
        for (int i = 0; i < c.players; ++i) {
            // Ids start at 100, so an id can never be mistaken for a seat index.
            EXPECT_EQ(&views.View(100 + i), raw[c.seatOf[i]].Get()) << c.players << " players, player " << i;
            EXPECT_EQ(views.View(100 + i).PlayerData().Name().String(), "Игрок " + std::to_string(i));
        }
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(raw[r]->GameObject().ActiveSelf(),
                      std::find(c.seatOf.begin(), c.seatOf.end(), r) != c.seatOf.end())
                << c.players << " players, raw seat " << r;
    }

    // Each pair has one seat too few, four players on three seats and three on two.
    for (auto [count, seats] : {std::pair<int, std::size_t>{4, 3}, {3, 2}})
        try {
            PlayerViews(players(count), std::vector<PlayerViews::ViewRef>(raw.begin(), raw.begin() + seats), &avatars,
                        AvatarTintParams{});
            ADD_FAILURE() << count << " players on " << seats << " seats";
        } catch (const System::NullReferenceException& e) { EXPECT_STREQ(e.what(), "Local table view is not found"); }
    auto twice = players(2);
    // Three players fit the four raw seats, so the repeated id 100 is the only thing left to fail
    // on.
    twice.push_back(twice[0]);
    EXPECT_THROW(PlayerViews(twice, raw, &avatars, AvatarTintParams{}), System::ArgumentException);
}

TEST_F(SeatTest, ALegacyPlayerIsLookedUpByItsIdAndTheSmallReordersKeepTheOrder) {
    LegacyViewPlayer legacy("Старый", 1);
    Gameplay::GameplayAdapter::PlayerViews views(
        std::map<std::int32_t, Platform::Ref<PlayerView>>{{legacy.Id(), Platform::RefOf<PlayerView>(seat)}});
    EXPECT_EQ(&views.View(legacy), seat);
    // Same level but a different player, and its id is not in the map, so the lookup throws
    // instead of returning some seat.
    LegacyViewPlayer unseated("Другой", 1);
    EXPECT_THROW(views.View(unseated), System::KeyNotFoundException);

    std::vector<std::string> order{"seat 0", "seat 1", "seat 2"};
    // Only the result of both calls together is checked: a list of three comes out in the order it
    // went in.
    Gameplay::GameplayAdapter::PlayerViews::Shuffle1(order);
    Gameplay::GameplayAdapter::PlayerViews::Shuffle2(order);
    EXPECT_EQ(order, (std::vector<std::string>{"seat 0", "seat 1", "seat 2"}));
}

TEST_F(SeatTest, ALeftPlayersAvatarTintsOnceAndItsTimerBarGoes) {
    seat->SetShowProgressBar(true);
    // False means the player is no longer in the game. The second call comes before any frame has
    // run and must not queue a second tint.
    seat->Render(false);
    seat->Render(false);
    StepFrames(1);
    EXPECT_FALSE(seat->ShowProgressBar());
    // Lets the tint finish; it ends fully transparent, and its completion is logged once.
    StepSeconds(0.6);
    EXPECT_EQ(seat->avatar->color, Platform::Rendering::Color(0, 0, 0, 0));
    auto lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Avatar tinting Tween completed"), 1);
    // A snapshot drawn after the tint has finished repeats the same state, and the count of
    // completions must stay at one.
    seat->Render(false);
    StepSeconds(0.6);
    lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Avatar tinting Tween completed"), 1);
}

TEST_F(SeatTest, ATintQueuedForASeatDestroyedMeanwhileOnlyWarns) {
    // The tint only starts on a later frame, by which time the seat is gone. That has to end as
    // one warning and not as an exception out of the frame.
    seat->SafeTintAvatar();
    Engine().GetScene().Destroy(seat->GameObject());
    StepFrames(2);
    auto warnings = log.Lines(Platform::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Only the start of the message is compared; what follows the colon is left open.
    EXPECT_EQ(warnings[0].rfind("Exception on tint avatar Ира : ", 0), 0u);
}

TEST_F(SeatTest, AnOpponentHoldsFaceDownCardsAndGivesARandomOneFaceUp) {
    ZuzezCore::Data::Player::PlayerGameplayData data(
        PlayerIdData(7, "Ира"), {C(Suit::clubs, Rank::C6), C(Suit::clubs, Rank::C7), C(Suit::clubs, Rank::C8)},
        ZuzezCore::Data::Players::PlayerState::InGame);
    seat->Render(data, *registry);
    StepFrames(2);
    EXPECT_EQ(seat->CardCount(), 3);
    for (auto* v : seat->cardHolder->PeekAllCards())
        EXPECT_EQ(v->CurrentState(), &ViewCard::State::hidden());
    // Drawing the same cards again must not add them twice, so the count stays at 3.
    seat->Render(data, *registry);
    StepFrames(2);
    EXPECT_EQ(seat->CardCount(), 3);
    FakeHolder field;
    // The seat holds only face-down cards, so asking for clubs C7 takes one of them and gives it
    // that face. The holder passed in receives it, and the seat's count drops at once.
    auto& played = registry->Pop(C(Suit::clubs, Rank::C7), field);
    EXPECT_EQ(played.ShownCard(), C(Suit::clubs, Rank::C7));
    EXPECT_EQ(seat->CardCount(), 2);
}

TEST_F(SeatTest, StatePhrasesStayAndHideWithTheSnapshot) {
    // The arguments are defender and passed. A defender who passed takes the cards, phrase 254;
    // line by line below, an unpassed defender says nothing and a passed non-defender says the
    // pass phrase.
    seat->Render(true, true);
    EXPECT_EQ(seat->CurrentSayPhrase(), 254);
    EXPECT_EQ(seat->bubbleImage->TextElement()->text, "Беру!");
    seat->Render(true, false);
    // The bubble shrinks away over some frames, so its scale is read only after that.
    StepSeconds(0.3);
    EXPECT_EQ(seat->bubbleImage->GameObject().LocalScale(), Platform::Vector2(0, 0));
    seat->Render(false, true);
    EXPECT_EQ(seat->bubbleImage->TextElement()->text, "Я пас!");
    EXPECT_TRUE(seat->IsSayingIPass());
}

using BubbleTest = SeatTest;

TEST_F(BubbleTest, AChatPhrasePopsUpStaysAndShrinks) {
    auto& bubble = *seat->bubbleImage;
    seat->Say(153);
    EXPECT_EQ(bubble.TextElement()->text, "Ходи быстрее");
    // Two spare frames carry each step past the end of its animation.
    StepSeconds(bubble.durationShowUp + 2 * Frame);
    EXPECT_NEAR(bubble.GameObject().LocalScale().x, 1, 1e-3);
    StepSeconds(bubble.durationShown);
    // The tolerance is wide because the spare frames above have used up part of the shown time, so
    // shrinking may just have begun.
    EXPECT_NEAR(bubble.GameObject().LocalScale().x, 1, 0.2);
    StepSeconds(bubble.durationHide + 2 * Frame);
    EXPECT_EQ(bubble.GameObject().LocalScale(), Platform::Vector2(0, 0));
}

TEST_F(BubbleTest, AHeldPassDropsChatUntilItIsHidden) {
    auto& bubble = *seat->bubbleImage;
    // 255 is the pass phrase, which stays up until a snapshot hides it; 150 is ordinary chat,
    // which is dropped while the pass is held.
    seat->Say(255);
    seat->Say(150);
    EXPECT_EQ(bubble.TextElement()->text, "Я пас!");
    // No phrase and not shown is how a snapshot says that the held phrase is over; chat is
    // accepted again right away.
    bubble.Render(BubbleMessageData(std::nullopt, false));
    seat->Say(150);
    EXPECT_EQ(bubble.TextElement()->text, "Молодец");
    // A hide while only a self-hiding phrase is up changes nothing.
    bubble.Render(BubbleMessageData(std::nullopt, false));
    StepSeconds(0.5);
    // The bubble is still at full size after half a second, so the hide did not cut the chat
    // phrase short.
    EXPECT_NEAR(bubble.GameObject().LocalScale().x, 1, 1e-3);
}

TEST_F(BubbleTest, AHideRightAfterAShowEndsHiddenWithNoOlderAnimationLeft) {
    auto& bubble = *seat->bubbleImage;
    seat->Say(255);
    // Three frames in, the growing animation is still under way when the hide arrives. Were it not
    // stopped, it would go on scaling the bubble up against the hide.
    StepFrames(3);
    bubble.Render(BubbleMessageData(std::nullopt, false));
    StepSeconds(1);
    EXPECT_EQ(bubble.GameObject().LocalScale(), Platform::Vector2(0, 0));
    EXPECT_FALSE(Platform::Tweening::TweenManager::IsTweening(&bubble.GameObject()));
}

TEST_F(BubbleTest, EmojiNeedTheirPictureAndTheEmojiFlag) {
    auto& bubble = *seat->bubbleImage;
    ASSERT_GE(bubble.emojies.size(), 4u);
    // Low phrase numbers are emoji, and the number is the index of the picture.
    seat->Say(3);
    EXPECT_TRUE(bubble.emojiHolder->Enabled());
    EXPECT_EQ(bubble.emojiHolder->sprite, bubble.emojies[3]);
    // Lets the first emoji run its course, so the next one meets a free bubble.
    StepSeconds(3);
    PopupSettings::RemoveFlag(Setting::Emoji);
    // Cleared by hand so that an unchanged null proves that nothing was shown with the flag off.
    bubble.emojiHolder->sprite = nullptr;
    seat->Say(3);
    EXPECT_EQ(bubble.emojiHolder->sprite, nullptr);
    PopupSettings::AddFlag(Setting::Emoji);
    // The flag is back on and the number is one past the last picture, so the missing picture
    // alone keeps the sprite null.
    seat->Say(static_cast<std::uint8_t>(bubble.emojies.size()));
    EXPECT_EQ(bubble.emojiHolder->sprite, nullptr);
}

TEST(BubbleDataTest, RoundTripsThroughJson) {
    BubbleMessageData data(254, true);
    EXPECT_EQ(data.ToJson(), R"({"SayPhrase":254,"IsShown":true})");
    EXPECT_EQ(BubbleMessageData::Parse(data.ToJson()), data);
    // An empty message has no phrase at all, and that absence has to survive the text form too.
    EXPECT_EQ(BubbleMessageData::Parse(BubbleMessageData().ToJson()), BubbleMessageData());
}

TEST_F(SeatTest, MyChatReachesEveryListenerUnchanged) {
    std::vector<int> heard;
    // The stream has a current value, which is skipped here, so the list starts with the first
    // phrase said below.
    auto a = ChatSystem::SayButton::Said().SubscribeWithSkipFirst([&](const std::uint8_t& c) { heard.push_back(c); });
    ChatSystem::SayButton::Say(153);
    ChatSystem::SayButton::Say(3);
    // The same phrase twice in a row has to arrive twice; the stream must not drop equal values.
    ChatSystem::SayButton::Say(3);
    EXPECT_EQ(heard, (std::vector<int>{153, 3, 3}));
}

// Puts the audio source, the sound player and the manager on one object and counts every clip that
// starts.
class SoundTest : public TableFixture {
protected:
    SoundTest() {
        auto& object = Platform::UI::DefaultControls::CreateRect(*canvas, "Sound", {}, {10, 10});
        source = &object.AddComponent<Platform::Audio::AudioSource>();
        player = &object.AddComponent<Sound::SoundPlayer>();
        player->throws = Sound::TableSounds::Throws();
        player->freed = {Sound::TableSounds::Freed()};
        player->sent = {Sound::TableSounds::Deal()};
        manager = &object.AddComponent<Sound::SoundManager>();
        // Gives the components a frame to start before a test reads the volume.
        StepFrames(1);
    }
    Platform::Audio::AudioSource* source = nullptr;
    Sound::SoundPlayer* player = nullptr;
    Sound::SoundManager* manager = nullptr;
    Platform::Audio::AudioPlayCounter plays;
};

// Muting works through the volume and not by skipping the call: the throw still counts as a play,
// with volume 0.
TEST_F(SoundTest, VolumeFollowsTheFlagAndSoundsStillStartWhenMuted) {
    EXPECT_EQ(source->volume, 1);
    PopupSettings::RemoveFlag(Setting::Volume);
    EXPECT_EQ(source->volume, 0);
    manager->PlayThrow();
    EXPECT_EQ(plays.count, 1);
    EXPECT_EQ(plays.last.volume, 0);
    PopupSettings::AddFlag(Setting::Volume);
    EXPECT_EQ(source->volume, 1);
}

TEST_F(SoundTest, DealsAndCardsOnTheFieldSoundOncePerCardAndTheReattachNever) {
    auto& deck = Templates::Deck(*canvas, {-700, 0});
    deck.Render(ZuzezCore::Data::DeckData(Suit::hearts, {C(Suit::clubs, Rank::C6), C(Suit::clubs, Rank::C7)},
                                          C(Suit::hearts, Rank::C6)),
                *registry);
    FakeHolder hand;
    // Each card taken from the deck into a hand makes one sound, so two cards give 2.
    registry->Pop(C(Suit::clubs, Rank::C6), hand);
    registry->Pop(C(Suit::clubs, Rank::C7), hand);
    EXPECT_EQ(plays.count, 2);
    auto& field = Templates::Field(*canvas, {0, 0});
    field.Init(Suit::hearts);
    // The field itself only reports that a card was covered; this subscription turns the report
    // into a sound.
    auto throwSound = field.Covered().SubscribeWithSkipFirst([this] { manager->PlayThrow(); });
    std::vector<ZuzezCore::Data::SlotData> slots(6);
    // One slot holds both an attacking and a covering card, so the count rises by two, from 2 to
    // 4.
    slots[0] = {ZuzezCore::Data::ThrownCard(C(Suit::sprades, Rank::C9), 1),
                ZuzezCore::Data::ThrownCard(C(Suit::sprades, Rank::C10), 2)};
    field.Render(ZuzezCore::Data::FieldData(slots), *registry);
    EXPECT_EQ(plays.count, 4);
    // The cards settle into their slots during this second, which must not sound again.
    StepSeconds(1);
    EXPECT_EQ(plays.count, 4);
}

TEST_F(SoundTest, EveryThrowVariantOccursAndAnEmptyListWarnsOnce) {
    std::set<const Platform::Audio::AudioClip*> heard;
    auto sub = Platform::Audio::AudioPlays::Played().Subscribe(
        [&](const Platform::Audio::PlayedClip& p) { heard.insert(p.clip); });
    // The clip is chosen at random among three. If the choice is even, 60 plays miss one of them
    // with a chance below one in a billion.
    for (int i = 0; i < 60; ++i)
        player->Play(Sound::SoundPlayer::SoundType::Throw);
    EXPECT_EQ(heard.size(), 3u);
    player->freed.clear();
    player->Play(Sound::SoundPlayer::SoundType::Freed);
    // The second play with no clips stays silent in the log, so the list is reported once and not
    // on every sound.
    player->Play(Sound::SoundPlayer::SoundType::Freed);
    EXPECT_EQ(log.Lines(Platform::LogLevel::Warning).size(), 1u);
    // The value 3 lies outside the known sound types and is refused instead of being played as
    // something else.
    EXPECT_THROW(player->Play(static_cast<Sound::SoundPlayer::SoundType>(3)), System::ArgumentOutOfRangeException);
}

// Adds a second seat, player 8, to the left of player 7, so that the crown and the highlight have
// somewhere to move from and to.
class MarkerTest : public SeatTest {
protected:
    MarkerTest() {
        Templates::SeatLook look;
        look.position = {-500, 300};
        other = &Templates::EnemySeat(*canvas, "Other", look);
        other->Activate(std::make_shared<PlayerView::Context>(&avatars, ZuzezNet::PlayerInfoData(8, "Лев", 3, 0, 0, 0),
                                                              AvatarTintParams{}));
        crowner = &Templates::Crown(*canvas);
        highlight = &Templates::DefenderHighlight(*canvas);
        highlight->Init({seat, other});
        std::map<std::int32_t, Platform::Ref<PlayerView>> map{{7, Platform::RefOf<PlayerView>(seat)},
                                                              {8, Platform::RefOf<PlayerView>(other)}};
        views.emplace(std::move(map));
        highlights.emplace(*crowner, *highlight);
    }
    static ZuzezCore::Data::RoundPlayersData Roles(int attacker, int defender, std::vector<PlayerIdData> passed = {}) {
        // Every id other than 7 gets the second name, so id 9 gives a role that looks valid but
        // has no seat.
        auto id = [](int i) { return PlayerIdData(i, i == 7 ? "Ира" : "Лев"); };
        return {id(attacker), {}, id(defender), std::move(passed)};
    }
    EnemyPlayerView* other = nullptr;
    Gameplay::Crowner* crowner = nullptr;
    Gameplay::HighlightDefendingPlayerAvatar* highlight = nullptr;
    std::optional<Gameplay::GameplayAdapter::PlayerViews> views;
    std::optional<Gameplay::ViewLogic::GameplayViews::DataBased::Components::PlayerHighlights> highlights;
};

TEST_F(MarkerTest, TheCrownGlidesToTheAttackerAndTheDefenderAloneIsHighlighted) {
    highlights->Render(Roles(7, 8), *views);
    EXPECT_TRUE(other->defendingHoveringImage->Enabled());
    EXPECT_FALSE(seat->defendingHoveringImage->Enabled());
    EXPECT_TRUE(crowner->crown->ActiveSelf());
    // The crown is already visible but has not travelled yet, so this is the start of its glide.
    auto start = crowner->crown->WorldPosition();
    auto goal = seat->CrownPose().WorldPosition();
    StepFrames(3);
    auto early = crowner->crown->WorldPosition();
    // After three frames the crown is nearer but still more than one unit away, which rules out
    // both standing still and jumping.
    EXPECT_LT(Platform::Vector2::Distance(early, goal), Platform::Vector2::Distance(start, goal));
    EXPECT_GT(Platform::Vector2::Distance(early, goal), 1);
    StepSeconds(1.5);
    EXPECT_LT(Platform::Vector2::Distance(crowner->crown->WorldPosition(), goal), 0.5f);
    // It comes to rest exactly there, so frames stop changing.
    StepSeconds(1.5);
    const auto rest = crowner->crown->LocalPosition();
    EXPECT_LT(Platform::Vector2::Distance(crowner->crown->WorldPosition(), goal), 1e-3f);
    StepFrames(3);
    EXPECT_EQ(crowner->crown->LocalPosition(), rest);

    log.Sink().Clear();
    // Only the passed list differs, and the roles are the same, so this counts as no change and
    // logs nothing.
    highlights->Render(Roles(7, 8, {PlayerIdData(7, "Ира")}), *views);
    EXPECT_TRUE(log.Lines().empty());
    highlights->Render(Roles(8, 7), *views);
    // Swapping the roles is one change and gives one line, not one for each role.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Update! attacker Лев, defender Ира"});
    EXPECT_TRUE(seat->defendingHoveringImage->Enabled());
    EXPECT_FALSE(other->defendingHoveringImage->Enabled());
    EXPECT_EQ(crowner->Target(), other);
}

TEST_F(MarkerTest, AnUnseatedRoleFailsAndIsTriedAgainNextPass) {
    // Player 9 has no seat, so the whole update fails before the crown is shown.
    EXPECT_THROW(highlights->Render(Roles(7, 9), *views), System::KeyNotFoundException);
    EXPECT_FALSE(crowner->crown->ActiveSelf());
    // The attacker is the same as in the failed pass, yet the crown appears: a failed update must
    // not be remembered as done.
    highlights->Render(Roles(7, 8), *views);
    EXPECT_TRUE(crowner->crown->ActiveSelf());
}

TEST_F(MarkerTest, AnIncompleteRoleSeatIsNamedAndNothingMoves) {
    Templates::SeatLook look;
    auto& nameless = Templates::EnemySeat(*canvas, "Nameless", look);
    nameless.Activate(std::make_shared<PlayerView::Context>(&avatars, ZuzezNet::PlayerInfoData(9, "", 1, 0, 0, 0),
                                                            AvatarTintParams{}));
    // Activation gives the object the player's name, which is empty here. The object is renamed
    // afterwards because the error identifies the seat by its object name.
    nameless.GameObject().SetName("Seat 9");
    // Never activated, so this seat has no player data at all.
    auto& empty = Templates::EnemySeat(*canvas, "Seat 10", look);
    Gameplay::GameplayAdapter::PlayerViews seats(
        std::map<std::int32_t, Platform::Ref<PlayerView>>{{7, Platform::RefOf<PlayerView>(seat)},
                                                          {9, Platform::RefOf<PlayerView>(&nameless)},
                                                          {10, Platform::RefOf<PlayerView>(&empty)}});
    const struct {
        int attacker, defender;
        const char* error;
    } cases[] = {{7, 9, "Name is null for player Seat 9"},
                 {9, 7, "Name is null for player Seat 9"},
                 {7, 10, "Player data is null for player Seat 10"}};
    // The bad seat is tried as defender and as attacker. The crown stays hidden each time, so both
    // seats are checked before anything moves, even when the attacker's seat is complete.
    for (const auto& c : cases) {
        try {
            highlights->Render({PlayerIdData(c.attacker, "a"), {}, PlayerIdData(c.defender, "d"), {}}, seats);
            ADD_FAILURE() << c.error;
        } catch (const System::NullReferenceException& e) { EXPECT_STREQ(e.what(), c.error); }
        EXPECT_FALSE(crowner->crown->ActiveSelf());
    }
}

} // namespace
} // namespace TableTests
