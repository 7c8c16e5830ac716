#pragma once
// Arguments handed to a screen when it is switched to. Immutable; shared; a screen may be given none (null).
#include <memory>
#include <string>
#include <string_view>

#include "Common/System/TypeName.h"

namespace Canvas::Args {

class CanvasArgs {
public:
    virtual ~CanvasArgs() = default;
    // The dotted full name of the concrete class.
    virtual std::string_view FullTypeName() const = 0;
    // The text form used in logs: the full type name unless the class gives its own.
    virtual std::string ToString() const { return std::string(FullTypeName()); }

protected:
    CanvasArgs() = default;
};

using CanvasArgsPtr = std::shared_ptr<const CanvasArgs>;

} // namespace Canvas::Args

ZUZEZ_TYPE_NAME(Canvas::Args::CanvasArgs, "Canvas.Args.CanvasArgs");

// Inside an argument class: its dotted full name, for FullTypeName.
#define ZUZEZ_CANVAS_ARGS_NAME(FullName)                                                                               \
    std::string_view FullTypeName() const override { return FullName; }
