#pragma once
// A screen was switched to with arguments of another type than it expects.
#include <memory>
#include <string>
#include <string_view>

#include "Common/System/Exception.h"
#include "Common/System/TypeName.h"
#include "Scripts/Screens/Canvas/Args/CanvasArgs.h"

namespace Canvas::Args {

class WrongArgsException : public System::Exception {
public:
    explicit WrongArgsException(std::string_view awaitingArgs)
        : System::Exception("Awaiting type is " + std::string(awaitingArgs)), _awaitingArgs(awaitingArgs) {}

    std::string_view AwaitingArgs() const noexcept { return _awaitingArgs; }
    std::string_view TypeName() const noexcept override { return "Canvas.Args.WrongArgsException"; }

    // `args` as a T; throws naming T when it is not one (null included).
    template <class T>
    static std::shared_ptr<const T> Check(const CanvasArgsPtr& args) {
        auto typed = std::dynamic_pointer_cast<const T>(args);
        if (!typed) throw WrongArgsException(System::TypeName<T>());
        return typed;
    }

private:
    std::string_view _awaitingArgs;
};

} // namespace Canvas::Args

ZUZEZ_TYPE_NAME(Canvas::Args::WrongArgsException, "Canvas.Args.WrongArgsException");
