#pragma once
#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Common/System/Exception.h"

namespace ZuzezCore::GameTable::Valid {

namespace Results {
struct Ok {
    bool operator==(const Ok&) const { return true; }
};

class ErrorList;

// Keeps its error object: two errors are equal exactly when they hold the same object, and every copy holds
// that one object. An error costs no heap until its text or object is read: the text and the object are made
// on first read, and the error itself lives in a block of a per-thread pool with a plain reference count.
// Like a string, one error and its copies belong to one thread at a time. (Callers that want the verdict
// alone ask the rules' IsValid, which makes no error at all.)
class Error {
public:
    explicit Error(std::exception_ptr exception);
    // Wraps a plain error with that message.
    explicit Error(const std::string& message);

    // A plain error whose message `message()` is built on first read.
    template <class F>
    static Error Lazy(F&& message) {
        return Make<LazyMessage<std::decay_t<F>>>(std::forward<F>(message));
    }
    // An error object built on first read by `make()`; `message()` gives its message without building it.
    template <class M, class T>
    static Error LazyObject(M&& make, T&& message) {
        return Make<LazyBoth<std::decay_t<M>, std::decay_t<T>>>(std::forward<M>(make), std::forward<T>(message));
    }

    // The aggregate of several errors, "One or more errors occurred." and " (message)" per error; built on
    // first read, its text without building the aggregate.
    static Error Aggregate(ErrorList errors);
    static Error Aggregate(std::vector<Error> errors);

    Error(const Error& other) noexcept : holder(other.holder) { Retain(); }
    Error(Error&& other) noexcept : holder(std::exchange(other.holder, nullptr)) {}
    Error& operator=(const Error& other) noexcept {
        Error copy(other);
        std::swap(holder, copy.holder);
        return *this;
    }
    Error& operator=(Error&& other) noexcept {
        std::swap(holder, other.holder);
        return *this;
    }
    ~Error() { Release(); }

    const std::exception_ptr& Exception() const;
    const std::string& Message() const;
    bool operator==(const Error& other) const { return holder == other.holder; }

    // The size of one pooled block; larger errors take their own allocation.
    static constexpr std::size_t BlockSize = 256;

private:
    friend class ErrorList;
    struct Holder {
        virtual ~Holder() = default;
        virtual std::exception_ptr MakeObject() = 0;
        virtual std::string MakeMessage() = 0;
        std::exception_ptr exception;
        std::string message;
        int references = 1;
        bool objectReady = false;
        bool messageReady = false;
        bool pooled = false;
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

    // Storage for a holder: a pooled block when it fits.
    static void* Take(std::size_t size);
    static void Give(void* block, bool pooled);

    template <class H, class... A>
    static Error Make(A&&... args) {
        constexpr bool fits = sizeof(H) <= BlockSize && alignof(H) <= alignof(std::max_align_t);
        void* block = Take(fits ? BlockSize : sizeof(H));
        H* made;
        try {
            made = ::new (block) H(std::forward<A>(args)...);
        } catch (...) {
            Give(block, fits);
            throw;
        }
        made->pooled = fits;
        return Error(made);
    }

    Error() = default; // empty, for the slots of an ErrorList only
    explicit Error(Holder* holder) : holder(holder) {}
    void Retain() const noexcept {
        if (holder) ++holder->references;
    }
    void Release() noexcept {
        if (holder && --holder->references == 0) Free();
    }
    void Free() noexcept;

    Holder* holder = nullptr;
};

// The errors an Or collects, kept inline up to a handful, in order.
class ErrorList {
public:
    ErrorList() = default;
    ErrorList(ErrorList&& other) noexcept;
    ErrorList& operator=(ErrorList&&) = delete;

    void Add(Error error);
    std::size_t Size() const { return count; }
    const Error& operator[](std::size_t index) const { return index < Inline ? first[index] : rest[index - Inline]; }

private:
    static constexpr std::size_t Inline = 6;
    Error first[Inline];
    std::vector<Error> rest;
    std::size_t count = 0;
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
