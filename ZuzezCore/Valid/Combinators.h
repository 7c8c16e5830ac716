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

// The verdicts of one actor's questions on one view, the card (and the cover slot) alone varying: a run of
// items whose verdict is the same for every card is asked once and its verdict kept, so the questions of a
// whole hand cost little more than those of its cards' own rules. Items are still asked in their order, so a
// rule that throws still throws where it did. Passed to the verdict calls (IsValid) of one view only.
class SameView {
public:
    SameView() = default;
    SameView(const SameView&) = delete;
    SameView& operator=(const SameView&) = delete;

    // The verdict kept for `key`, asking `verdict()` the first time.
    template <class F>
    bool Recall(const void* key, F&& verdict) {
        for (std::size_t i = 0; i < count; ++i)
            if (keys[i] == key) return verdicts[i];
        const bool answer = verdict();
        if (count < Capacity) {
            keys[count] = key;
            verdicts[count] = answer;
            ++count;
        }
        return answer;
    }

private:
    static constexpr std::size_t Capacity = 32;
    const void* keys[Capacity];
    bool verdicts[Capacity];
    std::size_t count = 0;
};

// The first Error in item order, else the shared Ok; later items are not asked.
template <class Items, class Ask>
ValidResult And(const Items& items, Ask&& ask) {
    for (const auto& item : items)
        if (ValidResult result = ask(*item); result.IsError()) return result;
    return ValidResult::ok;
}

// The first Ok in item order, else an Error holding every item's error in an aggregate.
template <class Items, class Ask>
ValidResult Or(const Items& items, Ask&& ask) {
    GameTable::Valid::Results::ErrorList errors;
    for (const auto& item : items) {
        ValidResult result = ask(*item);
        if (result.IsOk()) return result;
        errors.Add(std::move(std::get<ValidResult::Error>(result)));
    }
    return ValidResult::Error::Aggregate(std::move(errors));
}

// The verdicts of And and Or: the same items asked in the same order, their verdicts alone. With a view's
// kept verdicts, a run alike for every card is asked once.
template <class Items, class Ask>
bool AndVerdict(const Items& items, const Runs& runs, SameView* view, Ask&& ask) {
    if (!view) {
        for (const auto& item : items)
            if (!ask(*item)) return false;
        return true;
    }
    auto all = [&](const Run& run) {
        for (std::size_t i = run.begin; i < run.end; ++i)
            if (!ask(*items[i])) return false;
        return true;
    };
    for (const auto& run : runs)
        if (!(run.sameForEveryCard ? view->Recall(&run, [&] { return all(run); }) : all(run))) return false;
    return true;
}

template <class Items, class Ask>
bool OrVerdict(const Items& items, const Runs& runs, SameView* view, Ask&& ask) {
    if (!view) {
        for (const auto& item : items)
            if (ask(*item)) return true;
        return false;
    }
    auto any = [&](const Run& run) {
        for (std::size_t i = run.begin; i < run.end; ++i)
            if (ask(*items[i])) return true;
        return false;
    };
    for (const auto& run : runs)
        if (run.sameForEveryCard ? view->Recall(&run, [&] { return any(run); }) : any(run)) return true;
    return false;
}

// Ok when the item failed; an Error naming the item's class when it passed.
inline ValidResult Not(const ValidResult& result, std::string_view itemFullName) {
    if (result.IsError()) return ValidResult::ok;
    return ValidResult::Error::Lazy([itemFullName] { return "Inverse valid for " + std::string(itemFullName); });
}

} // namespace ZuzezCore::Valid::Combinators
