/*
 * Defines an exception with a fixed message; the type name appears in both the message and
 * TypeName, so a rename must change both.
 */
#pragma once
#include "Common/System/Exception.h"

namespace Tolvix::Framework::Exceptions {

class NoConfigException : public System::Exception {
public:
    NoConfigException()
        : System::Exception("Exception of type 'Tolvix.Framework.Exceptions.NoConfigException' was thrown.") {}
    std::string_view TypeName() const noexcept override { return "Tolvix.Framework.Exceptions.NoConfigException"; }
};

} // namespace Tolvix::Framework::Exceptions
