#pragma once
// A renderer of the whole current snapshot. The game-view chain is a stack of these, each decorator adding
// one concern, ending in the view that hands the snapshot to the table views.
#include "ZuzezCore/Data/GameplayData.h"

namespace Gameplay::GameplayAdapter {
class PlayerViews;
}

namespace Gameplay::ViewLogic::GameplayViews {

template <class T>
class IView {
public:
    virtual ~IView() = default;
    // Failures propagate to the caller (the drawing loop, which stops at the first).
    virtual void Render(const T& data) = 0;
};

class IGameView : public IView<ZuzezCore::Data::GameplayData> {
public:
    // The seat map built by the innermost view on its first render; before that a NullReferenceException
    // "Not intialized".
    virtual const GameplayAdapter::PlayerViews& PlayerViews() const = 0;
};

} // namespace Gameplay::ViewLogic::GameplayViews
