#pragma once
// The And, Or and Not logic shared by both validator families.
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

// The first Error in item order, else the shared Ok; later items are not asked.
template <class Items, class Ask>
ValidResult And(const Items& items, Ask&& ask) {
    for (const auto& item : items) {
        ValidResult result = ask(*item);
        if (result.IsError()) return result;
    }
    return ValidResult::ok;
}

// The first Ok in item order, else an Error holding every item's error in an aggregate.
template <class Items, class Ask>
ValidResult Or(const Items& items, Ask&& ask) {
    if (ValidResult::Error::VerdictOnly::Active()) {
        for (const auto& item : items)
            if (ValidResult result = ask(*item); result.IsOk()) return result;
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
