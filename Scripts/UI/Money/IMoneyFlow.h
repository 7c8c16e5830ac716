#pragma once
// Coins flying on screen: a burst around a source, a short hold, then a flight to a target.
#include "Common/System/IDisposable.h"
#include "Common/System/TypeName.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Task.h"

namespace UI::Money {

class IMoneyFlow {
public:
    class SplashScope;

    virtual ~IMoneyFlow() = default;

    // One flight with the default settings; completes when the coins have arrived or the flight was
    // cancelled. A target destroyed on the way is flown to where it was last seen.
    virtual Platform::Tasks::Task<void> SplashAndMoveFlow(Platform::Ref<Platform::SceneObject> source,
                                                          Platform::Ref<Platform::SceneObject> target) = 0;
    // Completes once no flight is running.
    virtual Platform::Tasks::Task<void> AwaitEveryFlowComplete() = 0;
    // Cancels every running flight.
    virtual void CancelAllSplashes() = 0;
};

// Held by a screen while it is on show: disposing it cancels every running flight of the flow, also those
// that other screens started. The flow must outlive the scope.
class IMoneyFlow::SplashScope final : public System::IDisposable {
public:
    explicit SplashScope(IMoneyFlow& moneyFlow) : moneyFlow(&moneyFlow) {}
    void Dispose() override { moneyFlow->CancelAllSplashes(); }

private:
    IMoneyFlow* moneyFlow;
};

} // namespace UI::Money

ZUZEZ_TYPE_NAME(UI::Money::IMoneyFlow, "UI.Money.IMoneyFlow");
