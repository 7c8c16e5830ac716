#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "Common/System/Exception.h"

namespace ZuzezCore::GameTable::Valid {

namespace Results {
struct Ok {
    bool operator==(const Ok&) const { return true; }
};

// Keeps its error object: two errors are equal exactly when they hold the same object. Texts that are costly
// to build (JSON of the field, aggregates) are made on first read; until then the object exists as a promise
// shared by every copy of the Error. A lazy error costs one allocation until it is read.
class Error {
public:
    explicit Error(std::exception_ptr exception);
    // Wraps a plain error with that message.
    explicit Error(const std::string& message);

    // A plain error whose message `message()` is built on first read.
    template <class F>
    static Error Lazy(F&& message) {
        return Error(std::make_shared<LazyMessage<std::decay_t<F>>>(std::forward<F>(message)));
    }
    // An error object built on first read by `make()`; `message()` gives its message without building it.
    template <class M, class T>
    static Error LazyObject(M&& make, T&& message) {
        return Error(std::make_shared<LazyBoth<std::decay_t<M>, std::decay_t<T>>>(std::forward<M>(make),
                                                                                  std::forward<T>(message)));
    }

    // The aggregate of several errors, "One or more errors occurred." and " (message)" per error; built on
    // first read, its text without building the aggregate.
    static Error Aggregate(std::vector<Error> errors);

    const std::exception_ptr& Exception() const;
    const std::string& Message() const;
    bool operator==(const Error& other) const { return holder == other.holder; }

private:
    struct Holder {
        virtual ~Holder() = default;
        virtual std::exception_ptr MakeObject() = 0;
        virtual std::string MakeMessage() = 0;
        std::exception_ptr exception;
        std::string message;
        std::atomic<bool> objectReady{false};
        std::atomic<bool> messageReady{false};
        std::mutex building;
    };
    struct Ready;
    struct AggregateOf;
    template <class F>
    struct LazyMessage final : Holder {
        explicit LazyMessage(F message) : message(std::move(message)) {}
        std::exception_ptr MakeObject() override { return std::make_exception_ptr(System::Exception(Holder::message)); }
        std::string MakeMessage() override { return message(); }
        F message;
    };
    template <class M, class T>
    struct LazyBoth final : Holder {
        LazyBoth(M make, T message) : make(std::move(make)), message(std::move(message)) {}
        std::exception_ptr MakeObject() override { return make(); }
        std::string MakeMessage() override { return message(); }
        M make;
        T message;
    };
    explicit Error(std::shared_ptr<Holder> holder) : holder(std::move(holder)) {}
    std::shared_ptr<Holder> holder;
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
