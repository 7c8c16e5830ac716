/*
 * Defines a tree of exception types rooted in one class that stores a message and an optional
 * inner exception. A constructor hands its text up through its bases to that root, while the
 * virtual TypeName supplies the name that ToString prints, so code that catches a base by
 * reference still reports the derived type. Most types come from one macro; the two written by
 * hand carry extra data. The free functions at the end answer questions about an exception held as
 * std::exception_ptr, where null means no error.
 */
#pragma once
// The exception hierarchy of the game: every error carries the exact text the game shows or logs.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace System {

// Deriving from std::exception lets handlers that know only the standard type still read the
// message through what().
class Exception : public std::exception {
public:
    Exception();
    explicit Exception(std::string message);
    Exception(std::string message, std::exception_ptr inner);

    // The pointer stays valid only while this exception lives and its message is unchanged.
    // Readers of a C string stop at the first zero character, whereas Message() gives the whole
    // text.
    const char* what() const noexcept override { return message.c_str(); }
    const std::string& Message() const noexcept { return message; }
    const std::exception_ptr& InnerException() const noexcept { return inner; }

    // Dotted full name of the most derived type ("System.InvalidOperationException").
    virtual std::string_view TypeName() const noexcept { return "System.Exception"; }
    // "Type: message", plus " ---> inner" when there is an inner exception.
    std::string ToString() const;

private:
    std::string message;
    // Null when there is no cause; ToString then ends after the message.
    std::exception_ptr inner;
};

// Declares an exception type with default, message, and message-with-inner constructors. The
// default one passes its own text to the base's message constructor, so the base's default text is
// not used: NullReferenceException() reaches Exception with "Object reference not set to an
// instance of an object." FullName is written by hand and must be kept in step with the type. The
// caller supplies the closing semicolon.
#define ZUZEZ_DECLARE_EXCEPTION(Name, Base, FullName, DefaultText)                                                     \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        Name() : Base(std::string(DefaultText)) {}                                                                     \
        explicit Name(std::string message) : Base(std::move(message)) {}                                               \
        Name(std::string message, std::exception_ptr inner) : Base(std::move(message), inner) {}                       \
        std::string_view TypeName() const noexcept override { return FullName; }                                       \
    }

// Base of the macro-made types below, so it has to be declared before them.
ZUZEZ_DECLARE_EXCEPTION(SystemException, Exception, "System.SystemException", "System error.");
ZUZEZ_DECLARE_EXCEPTION(NullReferenceException, SystemException, "System.NullReferenceException",
                        "Object reference not set to an instance of an object.");
ZUZEZ_DECLARE_EXCEPTION(InvalidOperationException, SystemException, "System.InvalidOperationException",
                        "Operation is not valid due to the current state of the object.");
// Catching this also catches the null and out-of-range argument types that follow, but not
// IndexOutOfRangeException, which derives from SystemException directly.
ZUZEZ_DECLARE_EXCEPTION(ArgumentException, SystemException, "System.ArgumentException",
                        "Value does not fall within the expected range.");
ZUZEZ_DECLARE_EXCEPTION(ArgumentNullException, ArgumentException, "System.ArgumentNullException",
                        "Value cannot be null.");
ZUZEZ_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException, "System.ArgumentOutOfRangeException",
                        "Specified argument was out of the range of valid values.");
ZUZEZ_DECLARE_EXCEPTION(IndexOutOfRangeException, SystemException, "System.IndexOutOfRangeException",
                        "Index was outside the bounds of the array.");
ZUZEZ_DECLARE_EXCEPTION(InvalidCastException, SystemException, "System.InvalidCastException",
                        "Specified cast is not valid.");
ZUZEZ_DECLARE_EXCEPTION(NotImplementedException, SystemException, "System.NotImplementedException",
                        "The method or operation is not implemented.");
ZUZEZ_DECLARE_EXCEPTION(NotSupportedException, SystemException, "System.NotSupportedException",
                        "Specified method is not supported.");
// The printed name can differ from the C++ namespace: this type is System::KeyNotFoundException in
// code.
ZUZEZ_DECLARE_EXCEPTION(KeyNotFoundException, SystemException, "System.Collections.Generic.KeyNotFoundException",
                        "The given key was not present in the dictionary.");
ZUZEZ_DECLARE_EXCEPTION(FormatException, SystemException, "System.FormatException",
                        "One of the identified items was in an invalid format.");
ZUZEZ_DECLARE_EXCEPTION(OverflowException, SystemException, "System.OverflowException",
                        "Arithmetic operation resulted in an overflow.");
ZUZEZ_DECLARE_EXCEPTION(DivideByZeroException, SystemException, "System.DivideByZeroException",
                        "Attempted to divide by zero.");
ZUZEZ_DECLARE_EXCEPTION(TimeoutException, SystemException, "System.TimeoutException", "The operation has timed out.");
ZUZEZ_DECLARE_EXCEPTION(OperationCanceledException, SystemException, "System.OperationCanceledException",
                        "The operation was canceled.");
ZUZEZ_DECLARE_EXCEPTION(IOException, SystemException, "System.IO.IOException", "I/O error occurred.");
ZUZEZ_DECLARE_EXCEPTION(SerializationException, SystemException, "System.Runtime.Serialization.SerializationException",
                        "Serialization error.");

// Can be caught as InvalidOperationException. Its single-string constructor takes the object's
// name, not a message as in the macro-made types. Neither constructor accepts an inner exception,
// so InnerException() is null.
class ObjectDisposedException : public InvalidOperationException {
public:
    // "Cannot access a disposed object.\nObject name: '{name}'."
    explicit ObjectDisposedException(std::string objectName);
    // Uses `message` as given; the name is not added to it and is available only through
    // ObjectName().
    ObjectDisposedException(std::string objectName, std::string message);
    const std::string& ObjectName() const noexcept { return objectName; }
    std::string_view TypeName() const noexcept override { return "System.ObjectDisposedException"; }

private:
    std::string objectName;
};

// Carries several errors as one. InnerException() is the first of them, or null for an empty list,
// so ToString follows only that one after the arrow, although the message includes the text of
// each.
class AggregateException : public Exception {
public:
    explicit AggregateException(std::vector<std::exception_ptr> inner);
    // The inner messages are appended to `message` in parentheses, so Message() differs from the
    // argument unless the list is empty.
    AggregateException(std::string message, std::vector<std::exception_ptr> inner);
    const std::vector<std::exception_ptr>& InnerExceptions() const noexcept { return inners; }
    std::string_view TypeName() const noexcept override { return "System.AggregateException"; }

private:
    std::vector<std::exception_ptr> inners;
};

// Message of any exception object ("" for none); the text form for ours, what() for others.
std::string MessageOf(const std::exception_ptr& error);
// Gives the full chain for types derived from Exception, what() after "std::exception: " for other
// standard exceptions, and "Unknown exception" for the rest.
std::string ToStringOf(const std::exception_ptr& error);
std::string MessageOf(const std::exception& error);

// A hash of the exception object's identity (the same object hashes the same).
std::size_t IdentityHash(const std::exception_ptr& error) noexcept;

// True when `error` holds an exception of type E (or one derived from it).
template <class E>
bool Holds(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        // The catch clause does the type test, so derived types match: Holds<ArgumentException> is
        // true for an ArgumentNullException. Only the held object is tested; an AggregateException
        // around one gives false.
        std::rethrow_exception(error);
    } catch (const E&) { return true; } catch (...) {
        return false;
    }
}

} // namespace System
