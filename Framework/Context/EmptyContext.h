/*
 * Supplies a record whose instances all compare equal, hash alike and print as "EmptyContext { }".
 */
#pragma once
#include <memory>

#include "Framework/Context/AbstractContext.h"

namespace Tolvix::Framework::Context {

// The record without members; one shared instance.
class EmptyContext final : public Record<EmptyContext> {
public:
    static const std::shared_ptr<const EmptyContext>& Instance() {
        // Built on the first call; plain `new` is used because make_shared cannot reach the
        // private constructor.
        static const std::shared_ptr<const EmptyContext> instance(new EmptyContext());
        return instance;
    }
    EmptyContext(const EmptyContext&) = default;

    ZUZEZ_RECORD("EmptyContext")

private:
    EmptyContext() = default;
};

} // namespace Tolvix::Framework::Context
