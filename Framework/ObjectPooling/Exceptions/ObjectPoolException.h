/*
 * Defines the errors of object pooling: a common base that builds the message from a type name,
 * and one final type for each kind of wrong return or use.
 */
#pragma once
#include <string>

#include "Common/System/Exception.h"

namespace Tolvix::Framework::ObjectPooling::Exceptions {

class ObjectPoolException : public System::Exception {
protected:
    explicit ObjectPoolException(std::string_view fullName)
        : System::Exception("Exception of type '" + std::string(fullName) + "' was thrown.") {}
};

// A handle used after it gave its object back.
class AlreadyReturnedToCacheException final : public ObjectPoolException {
public:
    // Name is static, so it can be passed to the base before this object exists; the virtual
    // TypeName could not serve there.
    AlreadyReturnedToCacheException() : ObjectPoolException(Name) {}
    std::string_view TypeName() const noexcept override { return Name; }

private:
    static constexpr std::string_view Name =
        "Tolvix.Framework.ObjectPooling.Exceptions.AlreadyReturnedToCacheException";
};

// An object returned to a pool that did not make it.
class NotPrecentedInCurrentPoolException final : public ObjectPoolException {
public:
    NotPrecentedInCurrentPoolException() : ObjectPoolException(Name) {}
    std::string_view TypeName() const noexcept override { return Name; }

private:
    // Feeds both the message and TypeName, so the two agree.
    static constexpr std::string_view Name =
        "Tolvix.Framework.ObjectPooling.Exceptions.NotPrecentedInCurrentPoolException";
};

} // namespace Tolvix::Framework::ObjectPooling::Exceptions
