#pragma once
#include <exception>
#include <string>
#include <variant>

namespace ZuzezCore::GameTable::Valid {

namespace Results {
struct Ok {
    bool operator==(const Ok&) const { return true; }
};
// Keeps its error object: two errors are equal exactly when they hold the same object.
struct Error {
    std::exception_ptr Exception;

    explicit Error(std::exception_ptr exception) : Exception(std::move(exception)) {}
    // Wraps a plain error with that message.
    explicit Error(const std::string& message);

    std::string Message() const;
    bool operator==(const Error& other) const { return Exception == other.Exception; }
};
} // namespace Results

// The answer of every rule: Ok, or an Error with an English text for the logs.
class ValidResult : public std::variant<Results::Ok, Results::Error> {
public:
    using Ok = Results::Ok;
    using Error = Results::Error;
    using variant::variant;

    // The shared Ok.
    static const ValidResult ok;

    bool IsOk() const { return index() == 0; }
    bool IsError() const { return index() == 1; }
    const Error* AsError() const { return std::get_if<Error>(this); }

    bool operator==(const ValidResult& other) const {
        return static_cast<const variant&>(*this) == static_cast<const variant&>(other);
    }

    // "(Result: ok)", "(Result error: message)"
    std::string ToString() const;
};

} // namespace ZuzezCore::GameTable::Valid
