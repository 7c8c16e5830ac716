/*
 * Holds the outcome of an operation in a variant with one alternative for success and one for an
 * error. ResultCases owns the variant and supplies the case tests, text and equality; the two
 * Result forms add factories and hashing. There is no default constructor, so a result is in one
 * of the two cases from the start. Callers test with Is, or check the pointer from As, before
 * reading the data or the exception.
 */
#pragma once
// Outcome of a fallible operation reported as a value: Success (with data) or Error (with the exception).
// Result<> has no payload; Result<T> carries T on success. The two are unrelated types.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "Common/System/Exception.h"
#include "Common/System/TextForm.h"

namespace Utils {

namespace detail {
// Picks the text at compile time: System::ToString where it accepts the type, otherwise both
// members of a pair-like type in turn, otherwise empty text. A pair with the texts "a" and "b"
// gives "(a, b)".
template <class T>
std::string DataText(const T& data) {
    if constexpr (requires { System::ToString(data); })
        return System::ToString(data);
    else if constexpr (requires {
                           data.first;
                           data.second;
                       })
        return "(" + DataText(data.first) + ", " + DataText(data.second) + ")";
    else
        return std::string();
}
} // namespace detail

template <class T = void>
class Result;

// The case tests, text form and equality that both result forms share.
template <class Success, class Error>
class ResultCases {
public:
    // Null when the result holds the other case. The pointer leads into this result, so it is good
    // only while the result lives and is not assigned to.
    template <class Case>
    const Case* As() const noexcept {
        return std::get_if<Case>(&value);
    }
    template <class Case>
    bool Is() const noexcept {
        return As<Case>() != nullptr;
    }
    std::string ToString() const {
        return std::visit([](const auto& c) { return c.ToString(); }, value);
    }
    bool operator==(const ResultCases&) const = default;

protected:
    ResultCases(Success s) : value(std::move(s)) {}
    ResultCases(Error e) : value(std::move(e)) {}
    // Zero for a success. The hash follows the identity of the exception object, as equality does,
    // so equal errors hash alike.
    std::size_t ErrorHash() const noexcept {
        auto* e = As<Error>();
        return e ? System::IdentityHash(e->Exception) ^ 0x2 : 0;
    }
    std::variant<Success, Error> value;
};

struct ResultError {
    // A null pointer here still counts as an error: the variant tells the case, not the pointer.
    std::exception_ptr Exception;
    bool operator==(const ResultError&) const = default; // the same exception object
    std::string ToString() const { return "(Error: " + System::ToStringOf(Exception) + ")"; }
};

namespace detail {
struct VoidSuccess {
    bool operator==(const VoidSuccess&) const = default;
    std::string ToString() const { return "(Success)"; }
};
template <class T>
struct DataSuccess {
    T Data;
    bool operator==(const DataSuccess&) const = default;
    std::string ToString() const { return "(Success: " + DataText(Data) + ")"; }
};
} // namespace detail

template <>
class Result<void> : public ResultCases<detail::VoidSuccess, ResultError> {
public:
    using Success = detail::VoidSuccess;
    using Error = ResultError;

    // Not explicit, so that the factories can return a bare Success or Error.
    Result(Success s) : ResultCases(s) {}
    Result(Error e) : ResultCases(std::move(e)) {}
    static Result MakeSuccess() { return Success{}; }
    static Result MakeError(std::exception_ptr exception) { return Error{std::move(exception)}; }

    bool operator==(const Result&) const = default;
    // Results of different payload types are unequal, even two errors that share one exception
    // object.
    template <class U>
    bool operator==(const Result<U>&) const noexcept {
        return false;
    }
    std::size_t GetHashCode() const noexcept { return Is<Error>() ? ErrorHash() : 0x1; }
};

template <class T>
class Result : public ResultCases<detail::DataSuccess<T>, ResultError> {
    using Base = ResultCases<detail::DataSuccess<T>, ResultError>;

public:
    using Success = detail::DataSuccess<T>;
    using Error = ResultError;

    Result(Success s) : Base(std::move(s)) {}
    Result(Error e) : Base(std::move(e)) {}
    static Result MakeSuccess(T data) { return Success{std::move(data)}; }
    static Result MakeError(std::exception_ptr exception) { return Error{std::move(exception)}; }

    bool operator==(const Result&) const = default;
    template <class U>
        requires(!std::is_same_v<U, T>)
    bool operator==(const Result<U>&) const noexcept {
        return false;
    }
    // A data hash of 2 becomes 2 * 31 + 1 = 63. Where std::hash does not take T, every success
    // hashes to 1; that is still valid, as equality tells them apart.
    std::size_t GetHashCode() const {
        if (this->template Is<Error>()) return this->ErrorHash();
        if constexpr (requires(const T& t) { std::hash<T>{}(t); })
            return std::hash<T>{}(this->template As<Success>()->Data) * 31 + 0x1;
        else
            return 0x1;
    }
};

} // namespace Utils

// Lets results be keys of unordered containers, Result<void> included.
template <class T>
struct std::hash<Utils::Result<T>> {
    std::size_t operator()(const Utils::Result<T>& r) const { return r.GetHashCode(); }
};
