/*
 * Waits for the coin flight to end, then writes to the balance label a total fixed before the
 * flight began.
 */
#include "Scripts/Screens/Canvas/MultiplayerLobby/AdRewardVisualizer.h"

#include "Scripts/UI/Money/MoneySums.h"

namespace Screens::Canvas::MultiplayerLobby {

Platform::Tasks::Task<void> AdRewardVisualizer::ShowFlow(std::int32_t sum) {
    auto self = Platform::RefOf(this);
    auto* heap = Ctx().MoneyHeapWithText;
    auto* flow = Ctx().MoneyFlow;
    if (!heap || !flow) throw System::NullReferenceException("AdRewardVisualizer needs its label and coin flow");
    auto heapRef = Platform::RefOf(heap);
    std::int32_t target = UI::Money::SaturatingAdd(heap->CurrentValue(), sum);
    co_await flow->SplashAndMoveFlow(_source, heap->GameObject().Handle());
    // Either object may be destroyed during the flight, so both are checked before the label is
    // touched.
    if (!self || !heapRef) co_return;
    heapRef->ValueUpdate(target);
}

} // namespace Screens::Canvas::MultiplayerLobby
