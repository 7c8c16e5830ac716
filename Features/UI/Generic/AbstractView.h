#pragma once
// A view that renders one plain state value. Assign stores the state and redraws; services a view needs come
// once through Construct.
#include <optional>
#include <utility>

#include "Platform/Scene/Component.h"

namespace Features::UI::Generic {

namespace detail {
struct NoDependencies {
    bool operator==(const NoDependencies&) const = default;
};
} // namespace detail

template <class TState, class TDependencies = detail::NoDependencies>
class AbstractView : public Platform::Component {
public:
    using Empty = detail::NoDependencies;

    void Construct(TDependencies newDependencies) { dependencies = std::move(newDependencies); }
    void Assign(TState state) {
        currentState = std::move(state);
        RedrawState();
    }
    const TState& CurrentState() const noexcept { return currentState; }

protected:
    virtual void RedrawState() { Render(currentState); }
    virtual void Render(const TState& state) = 0;
    // Absent until Construct.
    const std::optional<TDependencies>& SelfOrDefault() const noexcept { return dependencies; }

    TState currentState{};

private:
    std::optional<TDependencies> dependencies;
};

} // namespace Features::UI::Generic
