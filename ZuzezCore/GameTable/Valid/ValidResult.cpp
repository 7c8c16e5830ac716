#include "ZuzezCore/GameTable/Valid/ValidResult.h"

#include "Common/System/Exception.h"

namespace ZuzezCore::GameTable::Valid {

const ValidResult ValidResult::ok = Results::Ok{};

namespace Results {

// An error object that exists already; its message is read from it once.
struct Error::Ready final : Holder {
    explicit Ready(std::exception_ptr ready) { exception = std::move(ready); }
    std::exception_ptr MakeObject() override { return exception; }
    std::string MakeMessage() override { return System::MessageOf(exception); }
};

struct Error::AggregateOf final : Holder {
    explicit AggregateOf(std::vector<Error> errors) : errors(std::move(errors)) {}
    std::exception_ptr MakeObject() override {
        std::vector<std::exception_ptr> inner;
        inner.reserve(errors.size());
        for (const auto& e : errors)
            inner.push_back(e.Exception());
        return std::make_exception_ptr(System::AggregateException(std::move(inner)));
    }
    std::string MakeMessage() override {
        std::string text = "One or more errors occurred.";
        for (const auto& e : errors) {
            text += " (";
            text += e.Message();
            text += ")";
        }
        return text;
    }
    std::vector<Error> errors;
};

Error Error::Aggregate(std::vector<Error> errors) { return Error(std::make_shared<AggregateOf>(std::move(errors))); }

Error::Error(std::exception_ptr exception) : holder(std::make_shared<Ready>(std::move(exception))) {
    holder->objectReady.store(true, std::memory_order_release);
}

Error::Error(const std::string& message) : Error(std::make_exception_ptr(System::Exception(message))) {
    holder->message = message;
    holder->messageReady.store(true, std::memory_order_release);
}

const std::string& Error::Message() const {
    if (!holder->messageReady.load(std::memory_order_acquire)) {
        std::lock_guard guard(holder->building);
        if (!holder->messageReady.load(std::memory_order_relaxed)) {
            holder->message = holder->MakeMessage();
            holder->messageReady.store(true, std::memory_order_release);
        }
    }
    return holder->message;
}

const std::exception_ptr& Error::Exception() const {
    if (!holder->objectReady.load(std::memory_order_acquire)) {
        Message(); // a plain error is made from its message
        std::lock_guard guard(holder->building);
        if (!holder->objectReady.load(std::memory_order_relaxed)) {
            holder->exception = holder->MakeObject();
            holder->objectReady.store(true, std::memory_order_release);
        }
    }
    return holder->exception;
}

} // namespace Results

std::string ValidResult::ToString() const {
    if (const Error* error = AsError()) return "(Result error: " + error->Message() + ")";
    return "(Result: ok)";
}

} // namespace ZuzezCore::GameTable::Valid
