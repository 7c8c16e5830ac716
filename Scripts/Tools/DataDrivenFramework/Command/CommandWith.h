#pragma once
#include <functional>
#include <utility>

#include "Common/System/Exception.h"

namespace DataBehaviourFramework::Commands {

// A callable with one argument.
template <class T>
struct CommandWith {
    explicit CommandWith(std::function<void(T)> action) : action(std::move(action)) {}
    // A command without an action fails with NullReferenceException.
    void Execute(T data) const {
        if (!action) throw System::NullReferenceException();
        action(std::move(data));
    }
    std::function<void(T)> action;
};

} // namespace DataBehaviourFramework::Commands
