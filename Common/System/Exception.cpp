/*
 * Builds the texts of exceptions and reads them back out of std::exception_ptr. Such a pointer
 * cannot be inspected directly, so the free functions rethrow it and catch the object by
 * reference, after returning early for null, which std::rethrow_exception does not accept.
 * ToString and ToStringOf call each other to walk a chain of inner exceptions, outermost first.
 */
#include "Common/System/Exception.h"

namespace System {

Exception::Exception() : message("Exception of type 'System.Exception' was thrown.") {}
Exception::Exception(std::string message) : message(std::move(message)) {}
Exception::Exception(std::string message, std::exception_ptr inner) : message(std::move(message)), inner(inner) {}

std::string Exception::ToString() const {
    std::string text(TypeName());
    // An empty message leaves the type name alone, without a colon.
    if (!message.empty()) {
        text += ": ";
        text += message;
    }
    if (inner) {
        text += " ---> ";
        // Recurses through the chain: "load" around a FormatException "bad" gives
        // "System.Exception: load ---> System.FormatException: bad".
        text += ToStringOf(inner);
    }
    return text;
}

ObjectDisposedException::ObjectDisposedException(std::string objectName)
    : InvalidOperationException("Cannot access a disposed object.\nObject name: '" + objectName + "'."),
      objectName(std::move(objectName)) {}

ObjectDisposedException::ObjectDisposedException(std::string objectName, std::string message)
    : InvalidOperationException(std::move(message)), objectName(std::move(objectName)) {}

namespace {
// "Failed." with inner messages "a" and "b" becomes "Failed. (a) (b)"; a null entry adds " ()".
std::string AggregateText(std::string message, const std::vector<std::exception_ptr>& inner) {
    for (const auto& e : inner) {
        message += " (";
        message += MessageOf(e);
        message += ")";
    }
    return message;
}
} // namespace

AggregateException::AggregateException(std::vector<std::exception_ptr> inner)
    : AggregateException("One or more errors occurred.", std::move(inner)) {}

// The base is initialised before `inners`, so the text and the first entry are taken from the
// vector before it is moved away.
AggregateException::AggregateException(std::string message, std::vector<std::exception_ptr> inner)
    : Exception(AggregateText(std::move(message), inner), inner.empty() ? nullptr : inner.front()),
      inners(std::move(inner)) {}

std::string MessageOf(const std::exception& error) { return error.what(); }

std::string MessageOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) { return e.what(); } catch (...) {
        return "Unknown exception";
    }
}

// Null gives 0 and objects outside std::exception share 1, so equal hashes alone do not prove the
// same object.
std::size_t IdentityHash(const std::exception_ptr& error) noexcept {
    if (!error) return 0;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return std::hash<const void*>{}(&e); // rethrowing hands out the stored object itself
    } catch (...) { return 1; }
}

std::string ToStringOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        // Exception must be caught before its base std::exception, or its type name and inner
        // chain would be lost.
        std::rethrow_exception(error);
    } catch (const Exception& e) { return e.ToString(); } catch (const std::exception& e) {
        return std::string("std::exception: ") + e.what();
    } catch (...) { return "Unknown exception"; }
}

} // namespace System
