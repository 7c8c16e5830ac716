#pragma once
#include <string>

#include "Common/System/Exception.h"
#include "Framework/Context/IContextful.h"

namespace Tolvix::Framework::Exceptions {

// A context read before one was given.
class NoContextException : public System::Exception {
public:
    explicit NoContextException(const Context::IContextful& contextful)
        : System::Exception("No context passed for " + std::string(contextful.FullTypeName())),
          _contextful(&contextful) {}
    std::string_view TypeName() const noexcept override { return "Tolvix.Framework.Exceptions.NoContextException"; }
    // The object whose context was read; do not keep it beyond that object's life.
    const Context::IContextful* Contextful() const noexcept { return _contextful; }

private:
    const Context::IContextful* _contextful;
};

} // namespace Tolvix::Framework::Exceptions
