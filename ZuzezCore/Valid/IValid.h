#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "Common/DataDrivenDevelopment/DataExtensions.h"
#include "ZuzezCore/Valid/Combinators.h"
#include "ZuzezCore/Valid/Inputs.h"

// Every validator carries its dotted full name, for "Inverse valid for ...".
#define ZUZEZ_VALIDATOR_NAME(FullNameText)                                                                             \
    static constexpr std::string_view Name = FullNameText;                                                             \
    std::string_view FullName() const override { return Name; }

namespace ZuzezCore::Valid {

// A rule over one input shape.
template <class T>
class IValid {
public:
    class And;
    class Or;
    class Not;
    using Input = T;
    using Item = std::shared_ptr<const IValid<T>>;

    virtual ~IValid() = default;
    // The answer with its reason.
    virtual ValidResult Valid(const T& input) const = 0;
    // The verdict alone: true exactly when Valid answers Ok, the same failures thrown, no error made.
    bool IsValid(const T& input) const { return Verdict(input, nullptr); }
    // The same, keeping the verdicts alike for every card in `view` (one actor, one view).
    bool IsValid(const T& input, Combinators::SameView& view) const { return Verdict(input, &view); }
    // What IsValid asks; a rule whose refusal costs something to explain answers it without the reason.
    virtual bool Verdict(const T& input, Combinators::SameView*) const { return Valid(input).IsOk(); }
    // Namespace and class name, dotted, for "Inverse valid for ...".
    virtual std::string_view FullName() const = 0;
    // True when, for one actor and one view, the verdict is the same whichever card (and cover slot) is
    // tried: then the questions of a whole hand ask it once (Combinators::SameView).
    virtual bool SameForEveryCard() const { return false; }
};

template <class T>
class IValid<T>::And final : public IValid<T> {
public:
    static constexpr std::string_view Name = "ZuzezCore.Valid.And";
    explicit And(std::vector<Item> attacks)
        : attacks(Combinators::Present(std::move(attacks))), runs(Combinators::RunsOf(this->attacks)) {}
    ValidResult Valid(const T& input) const override {
        return Combinators::And(attacks, [&](const IValid<T>& item) { return item.Valid(input); });
    }
    bool Verdict(const T& input, Combinators::SameView* view) const override {
        return Combinators::AndVerdict(attacks, runs, view,
                                       [&](const IValid<T>& item) { return item.Verdict(input, view); });
    }
    std::string_view FullName() const override { return Name; }
    bool SameForEveryCard() const override { return Combinators::SameForEveryCard(runs); }

private:
    std::vector<Item> attacks;
    Combinators::Runs runs;
};

template <class T>
class IValid<T>::Or final : public IValid<T> {
public:
    static constexpr std::string_view Name = "ZuzezCore.Valid.Or";
    explicit Or(std::vector<Item> attacks)
        : attacks(Combinators::Present(std::move(attacks))), runs(Combinators::RunsOf(this->attacks)) {}
    ValidResult Valid(const T& input) const override {
        return Combinators::Or(attacks, [&](const IValid<T>& item) { return item.Valid(input); });
    }
    bool Verdict(const T& input, Combinators::SameView* view) const override {
        return Combinators::OrVerdict(attacks, runs, view,
                                      [&](const IValid<T>& item) { return item.Verdict(input, view); });
    }
    std::string_view FullName() const override { return Name; }
    bool SameForEveryCard() const override { return Combinators::SameForEveryCard(runs); }

private:
    std::vector<Item> attacks;
    Combinators::Runs runs;
};

template <class T>
class IValid<T>::Not final : public IValid<T> {
public:
    static constexpr std::string_view Name = "ZuzezCore.Valid.Not";
    explicit Not(Item action)
        : action(DataDrivenDevelopment::Framework::Data::EnsureNotNull(std::move(action), "action")) {}
    ValidResult Valid(const T& input) const override {
        return Combinators::Not(action->Valid(input), action->FullName());
    }
    bool Verdict(const T& input, Combinators::SameView* view) const override { return !action->Verdict(input, view); }
    std::string_view FullName() const override { return Name; }
    bool SameForEveryCard() const override { return action->SameForEveryCard(); }

private:
    Item action;
};

} // namespace ZuzezCore::Valid
