/*
 * Gives out and takes back the memory behind error handles, and builds an error's text and
 * exception object when they are first asked for. A handle points to a counted Holder; the
 * subclasses here wrap an existing exception or a list of errors, while Message and Exception
 * cache the results behind two flags. Holders are created through Take, and the last Release ends
 * in Free.
 */
#include "ZuzezCore/GameTable/Valid/ValidResult.h"

#include "Common/System/Exception.h"
#include "ZuzezCore/BlockPool.h"

namespace ZuzezCore::GameTable::Valid {

const ValidResult ValidResult::ok = Results::Ok{};

namespace Results {

// Errors that fit take a block of the per-thread pool.
using ErrorBlocks = BlockPool<Error::BlockSize>;

void* Error::Take(std::size_t size) { return size == BlockSize ? ErrorBlocks::Take() : ::operator new(size); }

void Error::Give(void* block, bool pooled) {
    if (pooled)
        ErrorBlocks::Give(block);
    else
        ::operator delete(block);
}

void Error::Free() noexcept {
    // The flag lives inside the holder, so it is read before the destructor ends that object; Give
    // needs it afterwards to choose between the pool and operator delete.
    const bool pooled = holder->pooled;
    holder->~Holder();
    Give(holder, pooled);
    holder = nullptr;
}

// An error object that exists already; its message is read from it once.
struct Error::Ready final : Holder {
    explicit Ready(std::exception_ptr ready) {
        exception = std::move(ready);
        objectReady = true;
    }
    std::exception_ptr MakeObject() override { return exception; }
    std::string MakeMessage() override { return System::MessageOf(exception); }
};

struct Error::AggregateOf final : Holder {
    explicit AggregateOf(ErrorList errors) : errors(std::move(errors)) {}
    std::exception_ptr MakeObject() override {
        std::vector<std::exception_ptr> inner;
        inner.reserve(errors.Size());
        for (std::size_t i = 0; i < errors.Size(); ++i)
            inner.push_back(errors[i].Exception());
        return std::make_exception_ptr(System::AggregateException(std::move(inner)));
    }
    std::string MakeMessage() override {
        std::string text = "One or more errors occurred.";
        for (std::size_t i = 0; i < errors.Size(); ++i) {
            text += " (";
            text += errors[i].Message();
            text += ")";
        }
        return text;
    }
    ErrorList errors;
};

Error Error::Aggregate(ErrorList errors) { return Make<AggregateOf>(std::move(errors)); }

Error Error::Aggregate(std::vector<Error> errors) {
    ErrorList list;
    for (auto& e : errors)
        list.Add(std::move(e));
    return Aggregate(std::move(list));
}

Error::Error(std::exception_ptr exception) : Error(Make<Ready>(std::move(exception))) {}

Error::Error(const std::string& message) : Error(std::make_exception_ptr(System::Exception(message))) {
    holder->message = message;
    holder->messageReady = true;
}

const std::string& Error::Message() const {
    if (!holder->messageReady) {
        holder->message = holder->MakeMessage();
        holder->messageReady = true;
    }
    return holder->message;
}

const std::exception_ptr& Error::Exception() const {
    // The flag is set after MakeObject returns, so a maker that throws leaves it unset and the
    // next call tries again.
    if (!holder->objectReady) {
        Message(); // a plain error is made from its message
        holder->exception = holder->MakeObject();
        holder->objectReady = true;
    }
    return holder->exception;
}

ErrorList::ErrorList(ErrorList&& other) noexcept : rest(std::move(other.rest)), count(other.count) {
    // Move assignment swaps, so the other list's slots receive this list's empty ones; with its
    // count set to zero it is a valid empty list.
    for (std::size_t i = 0; i < Inline; ++i)
        first[i] = std::move(other.first[i]);
    other.count = 0;
}

void ErrorList::Add(Error error) {
    // With Inline at 6, the seventh error finds count at 6 and goes to rest[0], the place
    // operator[] computes as 6 - 6. The count grows last, so a throwing push_back leaves it right.
    if (count < Inline)
        first[count] = std::move(error);
    else
        rest.push_back(std::move(error));
    ++count;
}

} // namespace Results

std::string ValidResult::ToString() const {
    if (const Error* error = AsError()) return "(Result error: " + error->Message() + ")";
    return "(Result: ok)";
}

} // namespace ZuzezCore::GameTable::Valid
