// The pass/take button and its reminder, the glow hints on my hand, and the choice dialogs, on the whole
// table.
#include <gtest/gtest.h>

#include <algorithm>

#include "FullTableSupport.h"
#include "Platform/Audio/AudioPlays.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Tweening/Tween.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/Screens/Canvas/Gameplay/Cards/ViewCard.h"
#include "Scripts/Screens/Canvas/Gameplay/Dragable.h"
#include "Scripts/Sound/TableSounds.h"
#include "Scripts/UI/Popups/Obsolete/PopupSettings.h"
#include "ZuzezCore/GameTable/ValidAction/PlayableCards.h"

namespace TableTests {
namespace {

using Popups::PopupSettings;
using Popups::Setting;
CardData C(Suit s, Rank r) { return {s, r}; }

// Adds the pass button with its reminder to the full table. Seat 1 is mine throughout, and haptics
// and toasts are recorded so that each part of a reminder can be counted by itself.
class ButtonTest : public FullTableFixture {
protected:
    void SetUp() override {
        // Comes first because the table content, the rules and the audio source used below belong
        // to the base fixture.
        FullTableFixture::SetUp();
        haptics = std::make_shared<Platform::Services::RecordingHaptics>();
        Platform::Services::IHaptics::SetCurrent(haptics);
        passButton = PB::HintPassButton::Make(content->PassButton(), rules, Player(1), *audio,
                                              Sound::TableSounds::Chime(), toasts);
    }
    static Snapshot Defending() {
        Snapshot s;
        s.hands[1] = {C(Suit::clubs, Rank::C6), C(Suit::sprades, Rank::C6)};
        s.hands[2] = {C(Suit::clubs, Rank::C7)};
        s.hands[3] = {C(Suit::clubs, Rank::C8)};
        s.hands[4] = {C(Suit::clubs, Rank::C9)};
        s.field = {{C(Suit::diamonds, Rank::Ace), {}}};
        s.deck = {C(Suit::hearts, Rank::C6)};
        return s;
    }
    // Draws the same snapshot again and again, as a running game would, while the clock moves. The
    // length is in game time but StepSeconds counts real time, so the step is divided by the
    // scale: 0.08 s at scale 1, 0.016 s at scale 5. The last step may run a little past the end,
    // so tests keep some distance from the limits they check.
    void Play(const Snapshot& s, double gameSeconds) {
        double end = Engine().Time() + gameSeconds;
        while (Engine().Time() < end) {
            Render(s);
            StepSeconds(0.08 / Engine().TimeScale());
        }
    }
    // Counts log lines that begin with this text. The button's log tells a real change of
    // visibility from a repeated draw that asks for the same state.
    int ShowLines() {
        auto lines = log.Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("Screens.Canvas.Gameplay.UI.PassButtonView Show set", 0) == 0;
        }));
    }
    std::shared_ptr<Platform::Services::RecordingHaptics> haptics;
};

TEST_F(ButtonTest, TheLabelAndTheSlideFollowMyRoleOncePerChange) {
    auto& button = content->PassButton();
    Render(Defending());
    EXPECT_TRUE(button.IsShown());
    EXPECT_EQ(button.text->text, "Беру");
    EXPECT_EQ(ShowLines(), 1);
    StepFrames(2);
    // The slide is still running after two frames. Drawing the same snapshot again must neither
    // log nor start another tween on top of it.
    auto tweens = Platform::Tweening::TweenManager::IsTweening(&button.GameObject());
    Render(Defending());
    EXPECT_EQ(ShowLines(), 1);
    EXPECT_EQ(Platform::Tweening::TweenManager::IsTweening(&button.GameObject()), tweens);

    auto attacking = Defending();
    attacking.attacker = 1;
    attacking.defender = 2;
    attacking.field = {{C(Suit::diamonds, Rank::Ace), C(Suit::hearts, Rank::C7)}};
    Render(attacking);
    EXPECT_EQ(button.text->text, "Пас");
    EXPECT_TRUE(button.IsShown());

    // Disabling outlasts a later Show(true), which the end of the game relies on to keep the
    // button away.
    button.Disable();
    button.Show(false);
    EXPECT_FALSE(button.IsShown());
    button.Show(true);
    EXPECT_FALSE(button.IsShown());
}

// The clicks come at 0, 0.3 and 0.6 s of real time; the middle one falls inside the pause after
// the first, the last one outside it. At scale 5 the same gaps are 1.5 and 3 s of game time, so a
// pause counted in game time could not give two passes at both scales.
TEST_F(ButtonTest, ThreeClicksInsideTheRealTimeDebounceMakeTwoPasses) {
    for (float scale : {1.f, 5.f}) {
        Engine().SetTimeScale(scale);
        Render(Defending());
        StepSeconds(1);
        // The recorder is shared by both rounds of the loop, so the moves of the first must not
        // count in the second.
        representer.moves.clear();
        auto at = content->PassButton().GameObject().WorldPosition();
        Click(at);
        StepSeconds(0.3);
        Click(at);
        StepSeconds(0.3);
        Click(at);
        EXPECT_EQ(representer.moves, (std::vector<std::string>{"pass", "pass"})) << scale;
        // Lets the pause after the last accepted click run out before the next round.
        StepSeconds(1);
    }
}

TEST_F(ButtonTest, AStillFieldRemindsWithPulseHapticSoundAndToastAtTheNextTick) {
    // Created before any play, so it also counts a sound that comes too early.
    Platform::Audio::AudioPlayCounter sounds;
    auto s = Defending();
    Play(s, 4.9);
    EXPECT_TRUE(toasts.messages.empty());
    // The first tick after 5 s of a still field.
    Play(s, 0.3);
    EXPECT_EQ(toasts.messages, std::vector<std::string>{"Ваш ход"});
    EXPECT_TRUE(content->PassButton().IsPulsing());
    EXPECT_EQ(haptics->lightImpacts, 1);
    EXPECT_EQ(sounds.count, 1);

    // A change of the field: the next tick calms the button and nothing else happens.
    s.field = {{C(Suit::diamonds, Rank::Ace), {}}, {C(Suit::diamonds, Rank::King), {}}};
    // Long enough for the next tick to come. The message count stays at 1, so that tick calmed the
    // button without sending a second reminder.
    Play(s, 5.1);
    EXPECT_FALSE(content->PassButton().IsPulsing());
    EXPECT_EQ(toasts.messages.size(), 1u);
}

// Drawn once with an empty field and then not at all for 6 s, longer than the reminder's 5 s. The
// time must be counted from the attack that gives me something to do; counted from the first draw,
// it would be up at once.
TEST_F(ButtonTest, AnAttackAfterALongStillSpellRemindsOnlyAfterMyOwnFiveSeconds) {
    Platform::Audio::AudioPlayCounter sounds;
    auto s = Defending();
    s.field = {};
    Render(s);
    // The trump show draws nothing for a while, then the bot's first attack lands.
    StepSeconds(6);
    s.field = {{C(Suit::diamonds, Rank::Ace), {}}};
    // No time is stepped before the checks, so they show what the very draw that brings the attack
    // does.
    Render(s);
    EXPECT_TRUE(toasts.messages.empty());
    EXPECT_FALSE(content->PassButton().IsPulsing());
    EXPECT_EQ(haptics->lightImpacts, 0);
    EXPECT_EQ(sounds.count, 0);
    // 4.8 s after the attack is still too early; the further 0.5 s makes 5.3 s and passes the
    // limit.
    Play(s, 4.8);
    EXPECT_TRUE(toasts.messages.empty());
    // Past 5 s of my thinking, the next tick reminds.
    Play(s, 0.5);
    EXPECT_EQ(toasts.messages, std::vector<std::string>{"Ваш ход"});
    EXPECT_TRUE(content->PassButton().IsPulsing());
}

TEST_F(ButtonTest, TheEndOfTheGameSwitchesMyTakeButtonOffWhenILose) {
    Platform::Audio::AudioPlayCounter sounds;
    auto s = Defending();
    Play(s, 4.9);
    ASSERT_TRUE(content->PassButton().IsShown());
    // The others went out; I am left holding cards, the same field, past 5 s of it.
    auto ended = s.Build();
    // Everything else stays as it was, the field included, so by the still time alone a reminder
    // would be due at about 5.2 s. Only the end flag can hold it back.
    ended.IsGameEnded = true;
    StepSeconds(0.3); // the final pass falls on a reminder tick
    // Goes to the button directly because the flag was set on the built data, not on the snapshot.
    passButton->Render(ended);
    StepSeconds(0.3);
    EXPECT_FALSE(content->PassButton().IsShown());
    EXPECT_FALSE(content->PassButton().IsPulsing());
    EXPECT_TRUE(toasts.messages.empty());
    EXPECT_EQ(sounds.count, 0);
    // Tells a disabled button from one that is merely hidden: a hidden one would come back here.
    content->PassButton().Show(true);
    EXPECT_FALSE(content->PassButton().IsShown());
}

// The flags silence the sound and the vibration one by one; the toast and the pulse do not depend
// on either.
TEST_F(ButtonTest, TheReminderHonoursTheSoundAndVibrationFlags) {
    Platform::Audio::AudioPlayCounter sounds;
    PopupSettings::RemoveFlag(Setting::Volume);
    PopupSettings::RemoveFlag(Setting::Vibration);
    Play(Defending(), 5.2);
    EXPECT_EQ(toasts.messages, std::vector<std::string>{"Ваш ход"});
    EXPECT_TRUE(content->PassButton().IsPulsing());
    EXPECT_EQ(haptics->lightImpacts, 0);
    EXPECT_EQ(sounds.count, 0);
    // The flags are changed through static calls and not on an object of this test, so they are
    // put back at the end.
    PopupSettings::AddFlag(Setting::Volume);
    PopupSettings::AddFlag(Setting::Vibration);
}

TEST_F(ButtonTest, AnEmptyHandNeverReminds) {
    auto s = Defending();
    s.hands[1] = {};
    // Covers three full spans of 5 s, so a reminder that was only late would be seen too.
    Play(s, 16);
    EXPECT_TRUE(toasts.messages.empty());
}

using HintTest = ButtonTest;

TEST_F(HintTest, ExactlyThePlayableCardsGlowAndTheFlagSwitchesThemAtOnce) {
    Snapshot s = Defending();
    s.trump = Suit::hearts;
    // With hearts as trump, the ace of clubs is of another suit and the six of diamonds is too
    // low, so these two cards must stay dark.
    s.field = {{C(Suit::diamonds, Rank::C9), {}}};
    s.hands[1] = {C(Suit::diamonds, Rank::C10), C(Suit::hearts, Rank::C6), C(Suit::clubs, Rank::Ace),
                  C(Suit::sprades, Rank::C9), C(Suit::diamonds, Rank::C6)};
    // Enough cards after me for a transfer.
    s.hands[2] = {C(Suit::clubs, Rank::C7), C(Suit::clubs, Rank::C10), C(Suit::clubs, Rank::Jack)};
    s.deck = {C(Suit::hearts, Rank::C8)};
    Play(s, 1.5);
    // Asks the rules themselves what may be played, so each card is compared with them. The fixed
    // count of 3 further down keeps the test from passing when both sides wrongly agree, for
    // instance on nothing.
    auto expected = ZuzezCore::GameTable::ValidAction::PlayableCardsOf(
        *rules, ZuzezCore::Data::Game::Players::View::PlayerViewData(Player(1), table->data));
    int glowing = 0;
    for (auto* card : me->cardHolder->PeekAllCards()) {
        const auto* entry = expected.Find(*card->ShownCard());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(card->Highlight(), entry->CanCover() || entry->Translate) << card->CurrentState()->ToString();
        glowing += card->Highlight();
    }
    // 10♦ and 6♥ cover 9♦; 9♠ transfers it.
    EXPECT_EQ(glowing, 3);

    // Neither change of the flag is followed by a step or a draw, so the cards have to react to
    // the change itself and not at the next pass.
    PopupSettings::RemoveFlag(Setting::Glow);
    for (auto* card : me->cardHolder->PeekAllCards())
        EXPECT_FALSE(card->Highlight());
    PopupSettings::AddFlag(Setting::Glow);
    glowing = 0;
    for (auto* card : me->cardHolder->PeekAllCards())
        glowing += card->Highlight();
    EXPECT_EQ(glowing, 3);
}

// In the game my seat is shown only once seated, after the hints began: they must run from then on.
TEST_F(HintTest, HintsRunOnceMySeatIsShownAfterTheyBegan) {
    Snapshot s = Defending();
    s.attacker = 1;
    s.defender = 2;
    s.field = {{C(Suit::diamonds, Rank::C6), C(Suit::diamonds, Rank::Ace)}};
    s.hands[1] = {C(Suit::clubs, Rank::C6), C(Suit::sprades, Rank::Ace), C(Suit::hearts, Rank::King)};
    s.hands[2] = {C(Suit::clubs, Rank::C7), C(Suit::clubs, Rank::C10)};
    // The first draw and three frames go by while my seat is inactive, so the hints begin with
    // nothing of mine on show; activating it afterwards must be enough.
    me->GameObject().SetActive(false);
    Render(s);
    StepFrames(3);
    me->GameObject().SetActive(true);
    Play(s, 1.5);
    int glowing = 0;
    for (auto* card : me->cardHolder->PeekAllCards())
        glowing += card->Highlight();
    // The six of clubs and the ace of spades match ranks on the field; the king of hearts matches
    // none.
    EXPECT_EQ(glowing, 2);
}

TEST_F(HintTest, AsAttackerTheCardsTheAttackRuleAcceptsGlow) {
    Snapshot s = Defending();
    s.attacker = 1;
    s.defender = 2;
    s.field = {{C(Suit::diamonds, Rank::C6), C(Suit::diamonds, Rank::Ace)}};
    s.hands[1] = {C(Suit::clubs, Rank::C6), C(Suit::sprades, Rank::Ace), C(Suit::hearts, Rank::Ace)};
    s.hands[2] = {C(Suit::clubs, Rank::C7), C(Suit::clubs, Rank::C10)};
    Play(s, 1.5);
    std::vector<std::string> lit;
    for (auto* card : me->cardHolder->PeekAllCards())
        if (card->Highlight()) lit.push_back(card->CurrentState()->ToString());
    // Sorted because the order of cards in the holder is not what is tested; by text, clubs come
    // before hearts and hearts before spades.
    std::sort(lit.begin(), lit.end());
    // Ranks on the field: 6 and ace.
    EXPECT_EQ(lit, (std::vector<std::string>{"(clubs C6, 0 0)", "(hearts Ace, 2 8)", "(sprades Ace, 3 8)"}));
}

// A snapshot without my seat (of a game I am not in) has no rule to ask: the glow waits for the next table.
TEST_F(HintTest, ATableWithoutMySeatPausesTheGlowUntilTheNextOne) {
    Snapshot s = Defending();
    s.attacker = 1;
    s.defender = 2;
    s.field = {};
    s.hands[1] = {C(Suit::clubs, Rank::C6), C(Suit::sprades, Rank::Ace)};
    Play(s, 0.5);
    // Reads the cards afresh at each call, so one lambda serves the states before, during and
    // after the snapshot without me.
    auto glowing = [this] {
        int n = 0;
        for (auto* card : me->cardHolder->PeekAllCards())
            n += card->Highlight();
        return n;
    };
    ASSERT_EQ(glowing(), 2);
    auto foreign = table->data;
    // Takes the first player, which is my seat, out of a copy; the copy is then put on the table
    // without going through Render.
    foreign.Players.All.erase(foreign.Players.All.begin());
    table->data = foreign;
    StepSeconds(1);
    EXPECT_EQ(glowing(), 2) << "the pass fails and changes nothing";

    s.attacker = 2;
    s.defender = 1;
    Play(s, 0.5);
    EXPECT_EQ(glowing(), 0) << "defending an empty field, nothing glows";
    const auto lines = log.Lines(Platform::LogLevel::Error);
    // A whole second passed with that snapshot in place, yet the error is logged once: the glow
    // stops at the first failure instead of trying again on the same data.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Player not found") != std::string::npos; }),
              1);
}

using DialogTest = FullTableFixture;

TEST_F(DialogTest, TheChoicesReachTheCallbackAndHidingRaisesHiddenFirst) {
    auto& dialog = content->DialogDefendOrTranslate();
    std::vector<int> answers;
    bool activeWhenHidden = false;
    dialog.Hidden.Subscribe([&] { activeWhenHidden = dialog.Show(); }).Dispose();
    // Looks at the dialog from inside the event. True means that it was still showing when Hidden
    // was raised, so listeners run before it goes away.
    auto hidden = dialog.Hidden.Subscribe([&] { activeWhenHidden = dialog.Show(); });
    for (auto choice : {DialogDefendOrTranslate::DialogChoice::Translate, DialogDefendOrTranslate::DialogChoice::Defend,
                        DialogDefendOrTranslate::DialogChoice::Cancel}) {
        // The callback is handed over anew for each question, and one choice both answers it and
        // hides the dialog.
        dialog.ShowForResult([&](DialogDefendOrTranslate::DialogChoice c) { answers.push_back(static_cast<int>(c)); });
        EXPECT_TRUE(content->DialogBackplate()._backplate->Enabled());
        dialog.MakeChoice(choice);
        EXPECT_TRUE(activeWhenHidden);
        EXPECT_FALSE(dialog.Show());
    }
    // The loop goes through the choices in the order of their values, so a doubled, lost or
    // swapped answer would break this sequence.
    EXPECT_EQ(answers, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(content->DialogBackplate()._backplate->Enabled());
    // An answer without a question only hides.
    dialog.SetShow(true);
    dialog.MakeChoice(DialogDefendOrTranslate::DialogChoice::Defend);
    EXPECT_FALSE(dialog.Show());
}

TEST_F(DialogTest, TheCoverDialogShowsItsCandidatesAndIgnoresOtherCards) {
    auto& dialog = content->DialogCoverMultiply();
    std::vector<std::optional<CardData>> answers;
    auto record = [&](std::optional<CardData> c) { answers.push_back(c); };
    dialog.ShowForResult({C(Suit::clubs, Rank::C9), C(Suit::clubs, Rank::C10)}, record);
    EXPECT_EQ(dialog.viewCards[0]->ShownCard(), C(Suit::clubs, Rank::C9));
    // Two candidates use the first two views; the rest must be switched off, so that no card of an
    // earlier question can be clicked.
    for (std::size_t i = 2; i < dialog.viewCards.size(); ++i)
        EXPECT_FALSE(dialog.viewCards[i]->Active());
    auto& other = content->CardPool().Generate(C(Suit::hearts, Rank::C6));
    // Clears what opening the dialog and making the card may have logged, so that the click can be
    // compared with the complete log.
    log.Sink().Clear();
    // Raised for a card that is not among the candidates. The click is logged, but the dialog must
    // stay open and give no answer.
    Gameplay::Dragable::Clicked().Raise(other.Dragable());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Draggable clicked! (hearts C6, 2 0)"});
    EXPECT_TRUE(dialog.Show());
    dialog.CancelCovering();
    EXPECT_FALSE(dialog.Show());
    // The single answer comes from cancelling and is empty, which also proves that the foreign
    // click gave none.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::nullopt);

    // Seven candidates are more than the dialog can show, while six still fit in the test below.
    // It must throw and stay shut rather than open with some of them missing.
    std::vector<CardData> seven(7, C(Suit::clubs, Rank::C6));
    EXPECT_THROW(dialog.ShowForResult(seven, record), System::IndexOutOfRangeException);
    EXPECT_FALSE(dialog.Show());
}

// However many candidates, and whatever choice came before, they stand in one row centred on the dialog, 180
// apart, from the moment the dialog shows and after the next layout pass alike.
TEST_F(DialogTest, TheCoverCandidatesStandCentredInOneRowAfterAnyEarlierChoice) {
    auto& dialog = content->DialogCoverMultiply();
    const float centre = dialog.GameObject().WorldPosition().x;
    // Large and small counts alternate, so views left over or positions kept from the question
    // before would upset the next row.
    for (std::size_t count : {6u, 2u, 5u, 1u, 3u}) {
        SCOPED_TRACE(count);
        dialog.ShowForResult(std::vector<CardData>(count, C(Suit::clubs, Rank::C6)), [](auto) {});
        // Zero frames checks the places right after the dialog opens, one frame checks them after
        // a layout pass; a row that was set up late would fail the first.
        for (int frames : {0, 1}) {
            StepFrames(frames);
            float sum = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const auto at = dialog.viewCards[i]->GameObject().WorldPosition();
                sum += at.x;
                EXPECT_NEAR(at.y, dialog.viewCards[0]->GameObject().WorldPosition().y, 1e-3);
                if (i > 0) { EXPECT_NEAR(at.x - dialog.viewCards[i - 1]->GameObject().WorldPosition().x, 180, 1e-3); }
            }
            // In an evenly spaced row the mean of the positions is its middle. Two cards, for
            // example, stand 90 to the left and right of the centre, and six reach from -450 to
            // 450.
            EXPECT_NEAR(sum / static_cast<float>(count), centre, 1e-3) << "after " << frames << " frames";
        }
        dialog.CancelCovering();
    }
}

} // namespace
} // namespace TableTests
