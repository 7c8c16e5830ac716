/*
 * Pins down how client inputs, throw attempts and validation results compare, hash and print, then
 * how And, Or and Not combine rules. The combinator tests feed them rules that count their own
 * calls: Scripted answers through Valid alone, while Judging answers Valid and Verdict separately.
 * The counts show which items were reached and by which call, and a throwing item placed last
 * shows that evaluation stopped before it. Counters add up over a whole test, so an expected count
 * depends on the statements above it.
 */
#include <gtest/gtest.h>

#include "Common/System/Exception.h"
#include "TestSupport/ZuzezCore/TestUtil.h"
#include "ZuzezCore/GameTable/Valid/ValidDefense/IValidDefense.h"
#include "ZuzezCore/GameTable/Valid/ValidPass/IValidPass.h"
#include "ZuzezCore/RoundPlayers/IClient.h"
#include "ZuzezCore/ValidateCanAttack/IValidAction.h"

using namespace ZuzezCore;
using namespace ZuzezCoreTests;
using ZuzezCore::Data::PlayerIdData;
using ZuzezCore::GameTable::Valid::ValidResult;
using ZuzezCore::RoundPlayers::IClient;
using ZuzezCore::Valid::PlayerViewData;
using ZuzezCore::ValidateCanAttack::IValidAction;
using Input = IClient::Input;

// Equality and hash take in the kind of input as well as its payload: an attack and a translate
// with the same ace must differ in both.
TEST(ClientInput, ValueEqualityAndHashing) {
    const CardData ace = Card(Suit::hearts, Rank::Ace);
    EXPECT_EQ(Input::pass, Input(Input::AttemptPass{}));
    EXPECT_EQ(Input::disconnected, Input(Input::Disconnected{}));
    EXPECT_NE(Input::pass, Input::disconnected);
    // The card is the same on both sides, so this fails if Place is left out of the comparison.
    EXPECT_NE(Input(Input::AttemptDefend{ace, 0}), Input(Input::AttemptDefend{ace, 1}));
    EXPECT_EQ(Input(Input::AttemptDefend{ace, 1}), Input(Input::AttemptDefend{ace, 1}));
    EXPECT_EQ(std::hash<Input>{}(Input::AttemptDefend{ace, 1}), std::hash<Input>{}(Input::AttemptDefend{ace, 1}));
    EXPECT_NE(Input(Input::AttemptAttack{ace}), Input(Input::AttemptTranslate{ace}));
    // Unequal values may share a hash in general; this expects the kind to be mixed in, at least
    // for this card.
    EXPECT_NE(std::hash<Input>{}(Input::AttemptAttack{ace}), std::hash<Input>{}(Input::AttemptTranslate{ace}));
    EXPECT_TRUE(Input::pass.Is<Input::AttemptPass>());
    EXPECT_EQ(Input(Input::AttemptDefend{ace, 4}).As<Input::AttemptDefend>()->Place, 4);
}

// The text is the record's name with its fields in braces. A card prints suit and rank by name and
// then by number, so the ace of hearts ends in 2 8, the same numbers its JSON carries.
TEST(ClientInput, TextForms) {
    const CardData ace = Card(Suit::hearts, Rank::Ace);
    EXPECT_EQ(Input::pass.ToString(), "AttemptPass { }");
    EXPECT_EQ(Input::disconnected.ToString(), "Disconnected { }");
    EXPECT_EQ(Input(Input::AttemptAttack{ace}).ToString(), "AttemptAttack { Card = (hearts Ace, 2 8) }");
    EXPECT_EQ(Input(Input::AttemptTranslate{ace}).ToString(), "AttemptTranslate { Card = (hearts Ace, 2 8) }");
    EXPECT_EQ(Input(Input::AttemptDefend{ace, 2}).ToString(), "AttemptDefend { Card = (hearts Ace, 2 8), Place = 2 }");
}

// Actor id, actor name and card take part in equality; the two inequalities below change the name
// and the rank in turn.
TEST(AttemptThrowCard, EqualityTextAndHash) {
    const CardData ace = Card(Suit::hearts, Rank::Ace);
    const AttemptThrowCard a(PlayerIdData(1, "a"), ace);
    EXPECT_EQ(a, AttemptThrowCard(PlayerIdData(1, "a"), ace));
    EXPECT_EQ(std::hash<AttemptThrowCard>{}(a),
              std::hash<AttemptThrowCard>{}(AttemptThrowCard(PlayerIdData(1, "a"), ace)));
    EXPECT_NE(a, AttemptThrowCard(PlayerIdData(1, "b"), ace));
    EXPECT_NE(a, AttemptThrowCard(PlayerIdData(1, "a"), Card(Suit::hearts, Rank::King)));
    EXPECT_EQ(a.ToJson(), R"({"Actor":{"Id":1,"Name":"a"},"Card":{"Suit":2,"Rank":8}})");
    // Unlike an Input, whose text is in record form, an attempt prints as its JSON.
    EXPECT_EQ(a.ToString(), a.ToJson());
}

// Two ok results are equal however they were made, but errors compare by identity, not by text.
TEST(ValidResult, TextsAndEquality) {
    EXPECT_EQ(ValidResult::ok.ToString(), "(Result: ok)");
    const ValidResult error = ValidResult::Error("No free slots");
    EXPECT_EQ(error.ToString(), "(Result error: No free slots)");
    EXPECT_EQ(ValidResult(ValidResult::Ok{}), ValidResult::ok);
    // Same text, yet two separately built errors: they are unequal. A test that wants equal errors
    // must compare copies of one result.
    EXPECT_NE(ValidResult(ValidResult::Error("x")), ValidResult(ValidResult::Error("x")));
    EXPECT_EQ(error, error);
    EXPECT_NE(error, ValidResult::ok);
}

// The builder passed to Lazy runs when a message is first needed, and copies share what it
// produced. The counter tells a shared text from one built per copy.
TEST(ValidResult, CopiesOfALazyErrorShareOneTextAndOneObject) {
    int built = 0;
    const ValidResult lazy = ValidResult::Error::Lazy([&built] {
        ++built;
        return std::string("late");
    });
    const ValidResult copy = lazy;
    // Copying has not run the builder. This must stand before the first Message call, which raises
    // the count to 1.
    EXPECT_EQ(built, 0);
    EXPECT_EQ(copy, lazy);
    EXPECT_EQ(copy.AsError()->Message(), "late");
    EXPECT_EQ(lazy.AsError()->Message(), "late");
    // Two copies were asked for their message and the builder ran once, so the finished text is
    // kept in state the copies share.
    EXPECT_EQ(built, 1);
    // Two non-null exception pointers are equal when they refer to the same exception object, so
    // equal messages alone would not pass here.
    EXPECT_EQ(copy.AsError()->Exception(), lazy.AsError()->Exception());
    EXPECT_EQ(System::MessageOf(lazy.AsError()->Exception()), "late");
    // An error held past its siblings, and one that outlives the text it was built from, stay whole.
    ValidResult survivor = ValidResult::ok;
    {
        // The lambda captures the string by value, so the error still has its text once this block
        // ends and the local is destroyed. A capture by reference would dangle at the Message call
        // below.
        std::string text(100, 'x');
        survivor = ValidResult::Error::Lazy([text] { return text; });
    }
    EXPECT_EQ(survivor.AsError()->Message(), std::string(100, 'x'));
}

namespace {
// A rule that answers as told and counts how often it was asked; it may throw instead.
class Scripted final : public IValidAction, public Valid::IValid<PlayerViewData> {
public:
    enum Mode { Pass, Fail, Throw };
    // The text matters in Fail mode alone; Pass ignores it and Throw uses a fixed message.
    Scripted(Mode mode, std::string text = "") : mode(mode), text(std::move(text)) {}
    // FullName returns this, and the Not tests expect it inside their error text, so changing it
    // changes those expectations.
    static constexpr std::string_view Name = "ZuzezCore.ValidateCanAttack.ValidIsDefender";

    // Both overloads go through Answer, so one object can serve either rule family and its single
    // counter covers both.
    ValidResult Valid(const AttemptThrowCard&, const PlayerViewData&) const override { return Answer(); }
    ValidResult Valid(const PlayerViewData&) const override { return Answer(); }
    std::string_view FullName() const override { return Name; }
    // Mutable because the rule interface asks through const methods.
    mutable int asked = 0;

private:
    // Counts before it decides, so a call that ends in a throw is counted too. Each failing call
    // builds a new error, which by identity equals no earlier one; tests therefore compare texts.
    ValidResult Answer() const {
        ++asked;
        if (mode == Throw) throw System::InvalidOperationException("must not be asked");
        return mode == Pass ? ValidResult::ok : ValidResult(ValidResult::Error(text));
    }
    Mode mode;
    std::string text;
};

// Converts pointers to concrete rules into the item type inside the braced list. The first
// parameter is separate and required, so an empty list can't be made here; tests of the empty case
// pass {} directly.
template <class... M>
std::vector<IValidAction::Item> Items(const std::shared_ptr<Scripted>& first, const M&... rest) {
    return {first, rest...};
}

// Shared by the combinator tests. The rules in this file ignore both the attempt and the view, so
// any card and a default view will do.
const AttemptThrowCard attempt(PlayerIdData(1, "a"), Card(Suit::clubs, Rank::C6));
const PlayerViewData view;
} // namespace

// And asks its items in order and returns the first error. With no items there is nothing to
// refuse, so the result is ok.
TEST(Combinators, AndStopsAtTheFirstError) {
    EXPECT_TRUE(IValidAction::And({}).Valid(attempt, view).IsOk());
    auto pass = std::make_shared<Scripted>(Scripted::Pass);
    auto fail = std::make_shared<Scripted>(Scripted::Fail, "first");
    auto thrower = std::make_shared<Scripted>(Scripted::Throw);
    const auto result = IValidAction::And(Items(pass, fail, thrower)).Valid(attempt, view);
    EXPECT_EQ(result.ToString(), "(Result error: first)");
    // The failing item came second, so the third was not reached; had it been, its exception would
    // have escaped from Valid.
    EXPECT_EQ(thrower->asked, 0);
    EXPECT_TRUE(IValidAction::And(Items(pass, pass)).Valid(attempt, view).IsOk());
    // One call from the first list and two from the second, where the same object stands twice:
    // items are not merged when they repeat.
    EXPECT_EQ(pass->asked, 3);
}

// Or returns ok at the first item that passes; if none does, the errors are gathered into one
// aggregate. With no items nothing has passed, so the empty Or is an error, the opposite of the
// empty And.
TEST(Combinators, OrStopsAtTheFirstOkAndCollectsEveryError) {
    const auto empty = IValidAction::Or({}).Valid(attempt, view);
    ASSERT_TRUE(empty.IsError());
    // With no inner errors the aggregate's message is its bare heading, with no parentheses after
    // it.
    EXPECT_EQ(empty.AsError()->Message(), "One or more errors occurred.");
    EXPECT_TRUE(System::Holds<System::AggregateException>(empty.AsError()->Exception()));

    auto a = std::make_shared<Scripted>(Scripted::Fail, "a");
    auto b = std::make_shared<Scripted>(Scripted::Fail, "b");
    auto pass = std::make_shared<Scripted>(Scripted::Pass);
    auto thrower = std::make_shared<Scripted>(Scripted::Throw);
    // The first item fails, the second passes and the third is left unasked, so one early error
    // does not spoil the result.
    EXPECT_TRUE(IValidAction::Or(Items(a, pass, thrower)).Valid(attempt, view).IsOk());
    EXPECT_EQ(thrower->asked, 0);

    const auto failed = IValidAction::Or(Items(a, b)).Valid(attempt, view);
    // The heading is followed by each inner message in parentheses, in item order.
    EXPECT_EQ(failed.ToString(), "(Result error: One or more errors occurred. (a) (b))");
    try {
        // Rethrowing is how the typed exception is reached from its pointer. An exception of
        // another type would not match the handler and would leave the test body.
        std::rethrow_exception(failed.AsError()->Exception());
    } catch (const System::AggregateException& e) {
        // ASSERT rather than EXPECT, because the next line indexes the second inner exception and
        // must not run on a shorter list.
        ASSERT_EQ(e.InnerExceptions().size(), 2u);
        EXPECT_EQ(System::MessageOf(e.InnerExceptions()[1]), "b");
    }
    // Nested aggregates keep their inner texts.
    const auto nested = IValidAction::Or({std::make_shared<IValidAction::Or>(Items(a, b)), b}).Valid(attempt, view);
    // The outer aggregate has two inner errors: the inner Or's whole message, heading included,
    // and then b. The nested errors are not flattened into one list of three.
    EXPECT_EQ(nested.ToString(),
              "(Result error: One or more errors occurred. (One or more errors occurred. (a) (b)) (b))");
}

// Not turns an error into ok and drops its text; it turns ok into an error that names the item,
// since a passing item has no reason to quote.
TEST(Combinators, NotInvertsAndNamesTheItem) {
    auto pass = std::make_shared<Scripted>(Scripted::Pass);
    auto fail = std::make_shared<Scripted>(Scripted::Fail, "x");
    EXPECT_EQ(IValidAction::Not(pass).Valid(attempt, view).ToString(),
              "(Result error: Inverse valid for ZuzezCore.ValidateCanAttack.ValidIsDefender)");
    EXPECT_TRUE(IValidAction::Not(fail).Valid(attempt, view).IsOk());
    // Fail is refused, so the inner Not passes and the outer one refuses. The message names the
    // direct item, Not, and not the rule at the bottom.
    auto inner = std::make_shared<IValidAction::Not>(fail);
    EXPECT_EQ(IValidAction::Not(inner).Valid(attempt, view).ToString(),
              "(Result error: Inverse valid for ZuzezCore.ValidateCanAttack.Not)");
}

// The same combinators over rules that take a view without an attempt. Scripted implements both
// interfaces, so the expectations can mirror those above.
TEST(Combinators, GenericFamilyBehavesTheSame) {
    using Rule = Valid::IValid<PlayerViewData>;
    auto pass = std::make_shared<Scripted>(Scripted::Pass);
    auto fail = std::make_shared<Scripted>(Scripted::Fail, "no");
    auto thrower = std::make_shared<Scripted>(Scripted::Throw);
    const std::vector<Rule::Item> items{fail, thrower};
    EXPECT_EQ(Rule::And(items).Valid(view).ToString(), "(Result error: no)");
    EXPECT_TRUE(Rule::Or({pass, thrower}).Valid(view).IsOk());
    // The same failing object listed twice adds its message twice.
    EXPECT_EQ(Rule::Or({fail, fail}).Valid(view).ToString(), "(Result error: One or more errors occurred. (no) (no))");
    EXPECT_TRUE(Rule::Not(fail).Valid(view).IsOk());
    // The Or holding a passing rule is ok, so Not refuses and names it. The name starts with
    // ZuzezCore.Valid here, whereas the attempt family's names start with
    // ZuzezCore.ValidateCanAttack.
    EXPECT_EQ(Rule::Not(std::make_shared<Rule::Or>(std::vector<Rule::Item>{pass})).Valid(view).ToString(),
              "(Result error: Inverse valid for ZuzezCore.Valid.Or)");
    // Covers both lists above that held the thrower: And stopped at the error before it and Or at
    // the pass before it.
    EXPECT_EQ(thrower->asked, 0);
    // The forwarding wrapper returns what it holds, unchanged.
    const ValidResult same = ValidResult::Error("kept");
    // Returns a copy of one stored result. As errors compare by identity, equality after wrapping
    // shows that the same error came through, not a new one with the same text.
    struct Fixed final : Rule {
        ValidResult result;
        explicit Fixed(ValidResult r) : result(std::move(r)) {}
        ValidResult Valid(const PlayerViewData&) const override { return result; }
        std::string_view FullName() const override { return "Fixed"; }
    };
    EXPECT_EQ(GameTable::Valid::ValidPass::IValidPass::Wrap(std::make_shared<Fixed>(same)).Valid(view), same);
}

namespace {
// A rule that answers its verdict itself, alike for every card or not, and counts how it was asked.
class Judging final : public IValidAction {
public:
    // The first flag is the answer; the second is what SameForEveryCard reports, which decides
    // whether a kept verdict may be reused for further cards.
    Judging(bool verdict, bool sameForEveryCard) : verdict(verdict), same(sameForEveryCard) {}
    ValidResult Valid(const AttemptThrowCard&, const PlayerViewData&) const override {
        ++explained;
        return verdict ? ValidResult::ok : ValidResult(ValidResult::Error("judged"));
    }
    // Leaves the kept verdicts alone, so any saving seen in the counters comes from the combinator
    // that asks.
    bool Verdict(const AttemptThrowCard&, const PlayerViewData&, Valid::Combinators::SameView*) const override {
        ++judged;
        return verdict;
    }
    std::string_view FullName() const override { return "Judging"; }
    bool SameForEveryCard() const override { return same; }
    // Separate counters tell a request for a reason from a request for a bare verdict.
    mutable int explained = 0, judged = 0;

private:
    bool verdict, same;
};
} // namespace

// IsValid must agree with Valid on the answer, the order and the early stop, without building
// reasons where a rule has its own Verdict. Scripted has none, so its Valid still supplies the
// answer.
TEST(Combinators, TheVerdictCallAnswersAsValidDoesAndAsksNoReason) {
    auto a = std::make_shared<Scripted>(Scripted::Fail, "a");
    auto pass = std::make_shared<Scripted>(Scripted::Pass);
    auto thrower = std::make_shared<Scripted>(Scripted::Throw);
    // The same verdicts from the same items asked in the same order: later items unasked, a throw thrown.
    EXPECT_TRUE(IValidAction::Or(Items(a, pass)).IsValid(attempt, view));
    EXPECT_FALSE(IValidAction::Or(Items(a, a)).IsValid(attempt, view));
    EXPECT_FALSE(IValidAction::Not(pass).IsValid(attempt, view));
    EXPECT_TRUE(IValidAction::Not(a).IsValid(attempt, view));
    EXPECT_FALSE(IValidAction::And(Items(pass, a, thrower)).IsValid(attempt, view));
    EXPECT_TRUE(IValidAction::Or(Items(pass, thrower)).IsValid(attempt, view));
    // Must come before the next line, which does reach the thrower and lets its exception out.
    EXPECT_EQ(thrower->asked, 0);
    EXPECT_THROW(IValidAction::And(Items(pass, thrower)).IsValid(attempt, view), System::InvalidOperationException);
    // A rule with a verdict of its own is never asked for its reason on the way of a verdict.
    auto no = std::make_shared<Judging>(false, false);
    // The same refusing rule stands here twice, once plain and once under Not. The plain one
    // fails, so Or goes on, and Not turns the second refusal into a pass.
    const IValidAction::Or either(std::vector<IValidAction::Item>{no, std::make_shared<IValidAction::Not>(no)});
    EXPECT_TRUE(either.IsValid(attempt, view));
    // One question came directly and one through Not; both went to Verdict, so explained stays at
    // 0.
    EXPECT_EQ(no->judged, 2);
    EXPECT_EQ(no->explained, 0);
    // The explaining call after it is the one it always was.
    EXPECT_EQ(IValidAction::Or(Items(a, a)).Valid(attempt, view).ToString(),
              "(Result error: One or more errors occurred. (a) (a))");
}

// With a SameView passed in, a rule that answers alike for every card is asked once and its
// verdict reused, while a rule that depends on the card is asked each time.
TEST(Combinators, AViewsKeptVerdictsAskARunAlikeForEveryCardOnce) {
    auto same = std::make_shared<Judging>(true, true);
    auto perCard = std::make_shared<Judging>(true, false);
    const IValidAction::And tree(std::vector<IValidAction::Item>{same, perCard});
    Valid::Combinators::SameView kept;
    // The loop repeats one attempt; card merely counts the questions. After three rounds the first
    // rule has been asked once and the second three times.
    for (int card = 0; card < 3; ++card)
        EXPECT_TRUE(tree.IsValid(attempt, view, kept));
    EXPECT_EQ(same->judged, 1);
    EXPECT_EQ(perCard->judged, 3);
    // Without them every question asks every item; a kept refusal refuses every card.
    EXPECT_TRUE(tree.IsValid(attempt, view));
    // The call without kept verdicts asked both rules again, taking this count from 1 to 2 and
    // perCard from 3 to 4.
    EXPECT_EQ(same->judged, 2);
    auto refused = std::make_shared<Judging>(false, true);
    const IValidAction::And closed(std::vector<IValidAction::Item>{refused, perCard});
    // The second tree gets its own SameView, so the verdict kept for the first can't influence it.
    Valid::Combinators::SameView other;
    EXPECT_FALSE(closed.IsValid(attempt, view, other));
    EXPECT_FALSE(closed.IsValid(attempt, view, other));
    EXPECT_EQ(refused->judged, 1);
    // Still 4: the refusal, fresh the first time and kept the second, stopped And before it came
    // to perCard.
    EXPECT_EQ(perCard->judged, 4);
}

// A null item is refused by the constructor, so a bad list shows up where it is built and not at
// the first question.
TEST(Combinators, AbsentItemsAreRefusedWhenBuilt) {
    EXPECT_THROW(IValidAction::And({nullptr}), System::ArgumentNullException);
    EXPECT_THROW(IValidAction::Or({nullptr}), System::ArgumentNullException);
    // Not reports a null item with a different exception type from And and Or; code that catches
    // one will not catch the other.
    EXPECT_THROW(IValidAction::Not(nullptr), System::NullReferenceException);
    using Rule = Valid::IValid<PlayerViewData>;
    EXPECT_THROW(Rule::And({nullptr}), System::ArgumentNullException);
}
