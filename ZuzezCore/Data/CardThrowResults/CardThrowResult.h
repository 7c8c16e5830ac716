#pragma once
#include <string>
#include <variant>

namespace ZuzezCore::Data::CardThrowResults {

namespace Results {
struct Failure {
    bool operator==(const Failure&) const = default;
};
} // namespace Results

// The result of a card throw in the older player model; one case.
class CardThrowResult : public std::variant<Results::Failure> {
public:
    using Failure = Results::Failure;
    using variant::variant;

    static const CardThrowResult failure;

    bool operator==(const CardThrowResult& other) const {
        return static_cast<const variant&>(*this) == static_cast<const variant&>(other);
    }
    // "Failure { }"
    std::string ToString() const { return "Failure { }"; }
};

inline const CardThrowResult CardThrowResult::failure = Results::Failure{};

} // namespace ZuzezCore::Data::CardThrowResults
