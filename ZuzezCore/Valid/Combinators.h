#pragma once
// The And, Or and Not logic shared by both validator families.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "Common/System/Exception.h"
#include "ZuzezCore/GameTable/Valid/ValidResult.h"

namespace ZuzezCore::Valid::Combinators {

using GameTable::Valid::ValidResult;

// Every item of a combinator must be present.
template <class Items>
Items Present(Items items) {
    for (const auto& item : items)
        if (!item) throw System::ArgumentNullException("Value cannot be null. (Parameter 'attacks')");
    return items;
}

// Neighbouring items of a combinator alike in whether their verdict is the same for every card tried.
struct Run {
    std::size_t begin;
    std::size_t end;
    bool sameForEveryCard;
};
using Runs = std::vector<Run>;

template <class Items>
Runs RunsOf(const Items& items) {
    Runs runs;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool same = items[i]->SameForEveryCard();
        if (runs.empty() || runs.back().sameForEveryCard != same)
            runs.push_back(Run{i, i + 1, same});
        else
            runs.back().end = i + 1;
    }
    return runs;
}

// A combinator's verdict is the same for every card when each of its items' is.
inline bool SameForEveryCard(const Runs& runs) {
    return runs.empty() || (runs.size() == 1 && runs.front().sameForEveryCard);
}

// While one lives on this thread, the rules are asked about one actor and one view only, the card (and the
// cover slot) alone varying, and only for their verdicts (it opens a VerdictOnly scope): a run of items whose
// verdict is the same for every card is asked once and its verdict kept, so the questions of a whole hand
// cost little more than those of its cards' own rules. The items are asked in their order as before, so a
// rule that throws still throws where it did. Scopes nest; an inner one keeps its own verdicts.
class SameView {
public:
    SameView() : previous(current) { current = this; }
    ~SameView() { current = previous; }
    SameView(const SameView&) = delete;
    SameView& operator=(const SameView&) = delete;

    static bool Active() { return current != nullptr; }
    // The verdict kept for `key`, asking `verdict()` the first time.
    template <class F>
    static bool Recall(const void* key, F&& verdict) {
        SameView& scope = *current;
        for (std::size_t i = 0; i < scope.count; ++i)
            if (scope.keys[i] == key) return scope.verdicts[i];
        const bool answer = verdict();
        if (scope.count < Capacity) {
            scope.keys[scope.count] = key;
            scope.verdicts[scope.count] = answer;
            ++scope.count;
        }
        return answer;
    }

private:
    static constexpr std::size_t Capacity = 32;
    ValidResult::Error::VerdictOnly verdictOnly;
    SameView* previous;
    const void* keys[Capacity];
    bool verdicts[Capacity];
    std::size_t count = 0;
    static inline thread_local SameView* current = nullptr;
};

// The first Error in item order, else the shared Ok; later items are not asked.
template <class Items, class Ask>
ValidResult And(const Items& items, const Runs& runs, Ask&& ask) {
    if (!SameView::Active()) {
        for (const auto& item : items)
            if (ValidResult result = ask(*item); result.IsError()) return result;
        return ValidResult::ok;
    }
    for (const auto& run : runs) {
        if (run.sameForEveryCard) {
            const bool ok = SameView::Recall(&run, [&] {
                for (std::size_t i = run.begin; i < run.end; ++i)
                    if (ask(*items[i]).IsError()) return false;
                return true;
            });
            if (!ok) return ValidResult::Error::VerdictOnly::Refused();
            continue;
        }
        for (std::size_t i = run.begin; i < run.end; ++i)
            if (ValidResult result = ask(*items[i]); result.IsError()) return result;
    }
    return ValidResult::ok;
}

// The first Ok in item order, else an Error holding every item's error in an aggregate.
template <class Items, class Ask>
ValidResult Or(const Items& items, const Runs& runs, Ask&& ask) {
    if (SameView::Active()) {
        auto anyOk = [&](const Run& run) {
            for (std::size_t i = run.begin; i < run.end; ++i)
                if (ask(*items[i]).IsOk()) return true;
            return false;
        };
        for (const auto& run : runs)
            if (run.sameForEveryCard ? SameView::Recall(&run, [&] { return anyOk(run); }) : anyOk(run))
                return ValidResult::ok;
        return ValidResult::Error::VerdictOnly::Refused();
    }
    if (ValidResult::Error::VerdictOnly::Active()) {
        for (const auto& item : items)
            if (ask(*item).IsOk()) return ValidResult::ok;
        return ValidResult::Error::VerdictOnly::Refused();
    }
    GameTable::Valid::Results::ErrorList errors;
    for (const auto& item : items) {
        ValidResult result = ask(*item);
        if (result.IsOk()) return result;
        errors.Add(std::move(std::get<ValidResult::Error>(result)));
    }
    return ValidResult::Error::Aggregate(std::move(errors));
}

// Ok when the item failed; an Error naming the item's class when it passed.
inline ValidResult Not(const ValidResult& result, std::string_view itemFullName) {
    if (result.IsError()) return ValidResult::ok;
    return ValidResult::Error::Lazy([itemFullName] { return "Inverse valid for " + std::string(itemFullName); });
}

} // namespace ZuzezCore::Valid::Combinators
